/*
 * Writes a header, calls writeItem() once per row of Q_Arquivo and ends with a trailer, with the
 * running record number and the generated total passed to the formatters through the context.
 */
#include "remittance/SequentialFileWriter.h"

#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"

SequentialFileWriter::SequentialFileWriter(RemittanceRun& run, const Moldura& moldura)
    : RemittanceWriter(run),
      m_header(moldura.header),
      m_trailer(moldura.trailer),
      m_numeroRegistro(moldura.numeroRegistro),
      m_totalGerado(moldura.totalGerado)
{
}

void SequentialFileWriter::write()
{
    Query& itens = *m_run.janela().Q_Arquivo;
    put(m_header);
    // The header counts as record 1, so three items get 2, 3 and 4 and the trailer 5.
    m_ctx[m_numeroRegistro] = 1;
    m_senha.TotalGerado = 0;
    m_state.QtdeDetalhes = 0;
    itens.First();
    m_senha.TotalPagar = m_run.item("VALOR_TOTAL").AsFloat();
    for (; !itens.Eof(); itens.Next()) {
        m_ctx[m_numeroRegistro] += 1;
        writeItem();
        m_state.QtdeDetalhes += 1;
    }
    m_ctx[m_numeroRegistro] += 1;
    // Runs before the total is copied, so a change an override makes to TotalGerado still reaches
    // the trailer.
    fechaSequencia();
    m_ctx[m_totalGerado] = m_senha.TotalGerado;
    put(m_trailer);
}

AcrescimosDeducoes SequentialFileWriter::acrescimosDeducoes(bool boleto)
{
    AcrescimosDeducoes v = calculaAcrescimosDeducoes(*m_run.janela().Q_Arquivo, m_dataPagamento, m_hoje);
    if (boleto && m_run.item("VALOR_DOCUMENTO").AsFloat() == 0.0)
        v = {};
    m_ctx[Num::Acrescimos] = v.acrescimos;
    m_ctx[Num::Deducoes] = v.deducoes;
    return v;
}

/*
 * Checks payment items and writes one record for each, followed by a closing record with the
 * total. There are no batches, so CitibankWriter::write walks the item query itself, setting the
 * shared counters to zero first and raising them as it goes. RemittanceRun reaches both the checks
 * and the writer through the generator struct.
 */
#include "remittance/GeraPagamentoEletronicoCitiBank.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/Field.h"
#include "remittance/AcrescimosDeducoes.h"
#include "remittance/CitibankLayout.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RemittanceWriter.h"
#include "remittance/RunState.h"

namespace {

// Modality codes have three digits here, such as 073. A code is not compared with a list of known
// ones, because the writer gives every item the same record.
void verificaItem(RemittanceRun& run)
{
    const QString modalidade = run.item("MODALIDADE_PAGAMENTO").AsString();
    if (run.item("TIPO").AsString() == QLatin1String("D") && modalidade == QLatin1String("073")
        && run.item("CODIGO_FILIAL").AsString().isEmpty())
        run.logItem(QStringLiteral(
            "Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"));
    if (modalidade.trimmed().isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
}

class CitibankWriter final : public RemittanceWriter
{
public:
    explicit CitibankWriter(RemittanceRun& run) : RemittanceWriter(run) {}

    void write()
    {
        Query& itens = *m_run.janela().Q_Arquivo;
        // Rewinds first: the checks or an earlier pass may have left the query elsewhere, and
        // VALOR_TOTAL below is read from the row it stands on.
        itens.First();
        m_ctx[Citibank::kNumeroRegistro] = 1;
        m_senha.TotalGerado = 0;
        m_state.QtdeDetalhes = 0;
        m_senha.QtdeEnviar = 0;
        m_senha.QtdeGerada = 0;
        m_senha.TotalPagar = m_run.item("VALOR_TOTAL").AsFloat();
        for (; !itens.Eof(); itens.Next()) {
            // Raised before the record is written, so the first item carries 2 and the third
            // carries 4.
            m_ctx[Citibank::kNumeroRegistro] += 1;
            m_senha.QtdeEnviar += 1;
            const double bruto = m_run.item("VALOR_BRUTO").AsFloat();
            const AcrescimosDeducoes v = calculaAcrescimosDeducoes(itens, m_dataPagamento, m_hoje);
            // The nominal value undoes the charges contained in the gross: 100.00 gross with 5.00
            // added and 2.00 deducted gives 97.00. The total below still adds 100.00.
            m_ctx[Num::ValorNominal] = bruto - v.acrescimos + v.deducoes;
            m_senha.TotalGerado += bruto;
            put(m_pay);
            m_state.QtdeDetalhes += 1;
        }
        // The closing record counts as a detail too, so three items end with 4.
        m_state.QtdeDetalhes += 1;
        m_senha.QtdeGerada += 1;
        // The total is copied into the context only now, when it is complete, and before the
        // closing record that reads it.
        m_ctx[Citibank::kTotalGerado] = m_senha.TotalGerado;
        put(m_trl);
    }

private:
    const RecordFormatter m_pay{Citibank::kPay};
    const RecordFormatter m_trl{Citibank::kTrl};
};

} // namespace

const RemittanceGenerator& geradorCitiBank()
{
    // Shared constant instance; its address stays valid for the life of the program.
    static const RemittanceGenerator generator{
        .programa = "7977",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = true,
        .semItensSemArquivo = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveCom<CitibankWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorCitiBank()).execute();
}

#include "remittance/GeraPagamentoEletronicoSafra.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/Field.h"
#include "remittance/AcrescimosDeducoes.h"
#include "remittance/RecordFormatter.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RemittanceWriter.h"
#include "remittance/RunState.h"
#include "remittance/SafraLayout.h"

namespace {

// Transfers go through no check.
void verificaItem(RemittanceRun& run)
{
    if (run.item("TIPO").AsString() == QLatin1String("D") && run.item("MODALIDADE_PAGAMENTO").AsString().trimmed().isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
}

class SafraWriter final : public RemittanceWriter
{
public:
    explicit SafraWriter(RemittanceRun& run) : RemittanceWriter(run) {}

    void write()
    {
        Query& itens = *m_run.janela().Q_Arquivo;
        put(m_header);
        m_ctx[Safra::kNumeroRegistro] = 1;
        m_senha.TotalGerado = 0;
        m_state.QtdeDetalhes = 0;
        itens.First();
        m_senha.TotalPagar = m_run.item("VALOR_TOTAL").AsFloat();
        for (; !itens.Eof(); itens.Next()) {
            m_ctx[Safra::kNumeroRegistro] += 1;
            computeAmounts();
            m_senha.TotalGerado += m_run.item("VALOR_BRUTO").AsFloat();
            switch (Safra::tipoPagamento(m_run.item("MODALIDADE_PAGAMENTO").AsString())) {
            case Safra::Tipo::Transferencia:
                put(m_transferencia);
                break;
            case Safra::Tipo::Cheque:
                put(m_cheque);
                break;
            case Safra::Tipo::Boleto:
                put(m_boleto);
                m_ctx[Safra::kAcrescimosBoletos] += m_ctx[Num::Acrescimos];
                m_ctx[Safra::kDeducoesBoletos] += m_ctx[Num::Deducoes];
                break;
            }
            m_state.QtdeDetalhes += 1;
        }
        m_ctx[Safra::kNumeroRegistro] += 1;
        m_ctx[Safra::kTotalGerado] = m_senha.TotalGerado;
        put(m_trailer);
    }

private:
    void computeAmounts()
    {
        AcrescimosDeducoes v = calculaAcrescimosDeducoes(*m_run.janela().Q_Arquivo, m_dataPagamento, m_hoje);
        const QString modalidade = m_run.item("MODALIDADE_PAGAMENTO").AsString();
        if ((modalidade == QLatin1String("COB") || modalidade == QLatin1String("CAB"))
            && m_run.item("VALOR_DOCUMENTO").AsFloat() == 0.0)
            v = {};
        m_ctx[Num::Acrescimos] = v.acrescimos;
        m_ctx[Num::Deducoes] = v.deducoes;
        m_ctx[Num::ValorNominal] = m_run.item("VALOR_BRUTO").AsFloat() - v.acrescimos + v.deducoes;
    }

    const RecordFormatter m_header{Safra::kHeader};
    const RecordFormatter m_transferencia{Safra::kDetalheTransferencia};
    const RecordFormatter m_cheque{Safra::kDetalheCheque};
    const RecordFormatter m_boleto{Safra::kDetalheBoleto};
    const RecordFormatter m_trailer{Safra::kTrailer};
};

void escreveRegistros(RemittanceRun& run)
{
    SafraWriter(run).write();
}

} // namespace

const RemittanceGenerator& geradorSafra()
{
    static const RemittanceGenerator generator{
        .programa = "7326",
        .extensao = ".REM",
        .apagaLog = false,
        .validaCpfCnpj = true,
        .semItensSemArquivo = true,
        .verificaItem = &verificaItem,
        .escreveRegistros = &escreveRegistros,
    };
    return generator;
}

void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorSafra()).execute();
}

/*
 * Produces Safra's payment file, a sequential layout without batches in which an item becomes one
 * detail record. RemittanceRun gets verificaItem and SafraWriter through the descriptor from
 * geradorSafra, and the base writer receives the header, the trailer and the context keys for the
 * record number and generated total. For an item, writeItem works out the amounts first and then
 * chooses the transfer, cheque or boleto layout.
 */
#include "remittance/GeraPagamentoEletronicoSafra.h"

#include "host/LibraryGlobals.h"
#include "host/TF_Enviar_Pagamento_Banco.h"
#include "host/TF_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/Field.h"
#include "remittance/RemittanceRun.h"
#include "remittance/RunState.h"
#include "remittance/SafraLayout.h"
#include "remittance/SequentialFileWriter.h"

namespace {

// Transfers go through no check.
void verificaItem(RemittanceRun& run)
{
    if (run.item("TIPO").AsString() == QLatin1String("D") && run.item("MODALIDADE_PAGAMENTO").AsString().trimmed().isEmpty())
        run.logItem(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
}

class SafraWriter final : public SequentialFileWriter
{
public:
    explicit SafraWriter(RemittanceRun& run)
        : SequentialFileWriter(run, {Safra::kHeader, Safra::kTrailer, Safra::kNumeroRegistro, Safra::kTotalGerado})
    {
    }

private:
    void writeItem() override
    {
        const QString modalidade = m_run.item("MODALIDADE_PAGAMENTO").AsString();
        // The calculation is told whether the modality is COB or CAB, compared with the text
        // exactly as stored.
        const AcrescimosDeducoes v =
            acrescimosDeducoes(modalidade == QLatin1String("COB") || modalidade == QLatin1String("CAB"));
        // The nominal value undoes the adjustments in the gross value: 95.00 with increases of
        // 5.00 and deductions of 10.00 gives 100.00. It must be in the context before the record
        // is put.
        m_ctx[Num::ValorNominal] = m_run.item("VALOR_BRUTO").AsFloat() - v.acrescimos + v.deducoes;
        m_senha.TotalGerado += m_run.item("VALOR_BRUTO").AsFloat();
        switch (Safra::tipoPagamento(modalidade)) {
        case Safra::Tipo::Transferencia:
            put(m_transferencia);
            break;
        case Safra::Tipo::Cheque:
            put(m_cheque);
            break;
        case Safra::Tipo::Boleto:
            put(m_boleto);
            // Increases and deductions are summed for boletos alone; transfers and cheques leave
            // both sums unchanged.
            m_ctx[Safra::kAcrescimosBoletos] += m_ctx[Num::Acrescimos];
            m_ctx[Safra::kDeducoesBoletos] += m_ctx[Num::Deducoes];
            break;
        }
    }

    const RecordFormatter m_transferencia{Safra::kDetalheTransferencia};
    const RecordFormatter m_cheque{Safra::kDetalheCheque};
    const RecordFormatter m_boleto{Safra::kDetalheBoleto};
};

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
        .escreveRegistros = &escreveCom<SafraWriter>,
    };
    return generator;
}

void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    RemittanceRun(janela, senha, DataBase(), geradorSafra()).execute();
}

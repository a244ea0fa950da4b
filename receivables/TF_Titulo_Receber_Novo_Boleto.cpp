// The register's boleto run: new boletos for the marked titles without one (through the detail window's
// "Atualizar" in batch), then the stored boletos of the others reprinted; every failure at a title is
// recorded as its inconsistency.
#include "receivables/TF_Titulo_Receber_Novo.h"

#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Rel_DivergenciaHomologacao.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <vector>

namespace {

// Runs the boletos of the marked titles in two passes over a snapshot of the list. Marked titles
// without a boleto are counted in BoletosNovos and issued by a single call into the detail window,
// which reads that count and the print choices back through the functions installed by ligaBoleto.
// Marked titles that already had one are then handled one by one, each inside its own try block.
// The flags on the detail window carry state between the passes: whether the print dialog was
// shown and whether a homologation error occurred. At the end the list is read again, even after
// an exception.
const QString kEspecieNaoCobranca =
    QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
const QString kLiquidado = QStringLiteral("Não é permitido gerar boleto de títulos liquidados!");

} // namespace

void TF_Titulo_Receber_Novo::ligaBoleto()
{
    connect(b_Boleto, &SpeedButton::clicked, this, guarded([this] { b_BoletoClick(); }));
    MostraDivergenciasHomologacao = [] {
        TF_Rel_DivergenciaHomologacao relatorio;
        relatorio.Pr_ImprimeDivergenciaHomologacao();
    };
    TF_Titulo_Receber_Novo_Detalhe& d = *F_Titulo_Receber_Novo_Detalhe;
    // The detail window gets functions rather than values, so it sees the count and the choices as
    // they stand when it asks, not as they were when the register was built.
    d.BoletosNovosLote = [this] { return BoletosNovos; };
    d.EscolhasLote = [this] {
        return TF_Titulo_Receber_Novo_Detalhe::EscolhasBoleto{ImprimeVisualiza, ImpressaoBoletoDataBase,
                                                              ImpressaoBoletoJustificativa, ImpressaoBoletoValorDocumento};
    };
    d.InsereInconsistenciaLote = [this](const QString& mensagem, double titulo) { InsereInconsistencia(mensagem, titulo); };
}

void TF_Titulo_Receber_Novo::b_BoletoClick()
{
    Query& q = *Q_Titulo_Receber;
    // The marks and boleto counts as the run starts; the rows are visited in the grid's order.
    struct Linha
    {
        QVariant chave;
        bool marcado;
        bool temBoleto;
    };
    // The rows are copied because both passes move the dataset's cursor. The copied temBoleto also
    // keeps the passes apart: a title that receives its first boleto in the first pass is not
    // reprinted in the second.
    std::vector<Linha> linhas;
    int marcados = 0;
    if (q.Active()) {
        const int atual = q.RecNo();
        for (q.First(); !q.Eof(); q.Next()) {
            const bool marcado = q.FieldByName(QStringLiteral("CHECK")).AsInteger() == 1;
            linhas.push_back({q.FieldByName(QStringLiteral("CHAVE")).Value(), marcado,
                              q.FieldByName(QStringLiteral("QTDE_BOLETOS")).AsInteger() != 0});
            marcados += marcado ? 1 : 0;
        }
        if (atual > 0)
            q.setRecNo(atual);
    }
    if (marcados == 0) {
        MessageDlg(QStringLiteral("Nenhum título foi selecionado."), DialogKind::Warning, {DialogButton::Ok});
        return;
    }
    // One marked title gives "do boleto do Título selecionado?", two give "dos boletos dos Títulos
    // selecionados?".
    const QString plural = marcados >= 2 ? QStringLiteral("s") : QString();
    const QString pergunta = QStringLiteral("Confirma a geração do") + plural + QStringLiteral(" boleto") + plural
                             + QStringLiteral(" do") + plural + QStringLiteral(" Título") + plural
                             + QStringLiteral(" selecionado") + plural + QStringLiteral("?");
    if (MessageDlg(pergunta, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes)
        return;

    TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Titulo_Receber_Novo_Detalhe;
    // Shared by both exits: the batch flag goes down, the list is read again to show new boleto
    // counts and inconsistencies, and the grid is attached last.
    const auto fim = [&] {
        detalhe.ImpressaoBoletoPelaTelaTituloReceber = false;
        q.Close();
        q.Open();
        q.EnableControls();
    };
    q.DisableControls();
    try {
        BoletosNovos = 0;
        for (const Linha& l : linhas)
            BoletosNovos += l.marcado && !l.temBoleto ? 1 : 0;
        detalhe.vMostrouTelaImpressaoBoleto = false;
        detalhe.vErroHomologacao = false;
        if (BoletosNovos > 0) {
            // The flag is up around a single call that serves the whole batch, however many new
            // boletos were counted.
            detalhe.ImpressaoBoletoPelaTelaTituloReceber = true;
            q.First();
            detalhe.DetailShow();
            detalhe.btnNovoBoletoClick();
            detalhe.ImpressaoBoletoPelaTelaTituloReceber = false;
        }
        for (const Linha& l : linhas) {
            detalhe.ImpressaoBoletoPelaTelaTituloReceber = true;
            // Skips unmarked titles, those of the first pass and those no longer in the list;
            // Locate also puts the cursor on the title whose fields are read below.
            if (!l.marcado || !l.temBoleto || !q.Locate(QStringLiteral("CHAVE"), l.chave))
                continue;
            const double chave = l.chave.toDouble();
            try {
                // Earlier inconsistencies of the title go first, so those found afterwards come
                // from this run.
                Query apaga(&DataBase());
                apaga.SQL.setText(QStringLiteral(" delete from korva_fin.titulo_receb_inconsistencia where "
                                                 "sequencial_titulo_receber= :sequencial_titulo_receber "));
                apaga.ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(l.chave);
                apaga.ExecSQL();
                // The checks stop at the first that applies: a settled title of another type gets
                // the type message alone.
                if (q.FieldByName(QStringLiteral("TIPO_COBRANCA")).AsString() != QLatin1String("CO")) {
                    InsereInconsistencia(kEspecieNaoCobranca, chave);
                } else if (!q.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()) {
                    InsereInconsistencia(kLiquidado, chave);
                } else if (detalhe.vMostrouTelaImpressaoBoleto) {
                    TF_eDocImpressaoBoleto motor(this);
                    motor.ImpressaoBoletoPelaTelaTituloReceber = true;
                    motor.Empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
                    motor.ImprimeBoletoGerado(chave, ImprimeVisualiza == QLatin1String("V"));
                } else {
                    // The dialog opens while the flag is down; once it has closed, later titles
                    // print straight away with the choice in ImprimeVisualiza. If it throws, the
                    // flag stays down and the next title opens it again.
                    TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(this);
                    dialogo.ImpressaoBoletoPelaTelaTituloReceber = true;
                    dialogo.setSequencialTitulo(chave);
                    dialogo.HabilitaDesabilitaComponentes(BoletosNovos > 0);
                    dialogo.ShowModal();
                    detalhe.vMostrouTelaImpressaoBoleto = true;
                }
            } catch (...) {
                // If recording the inconsistency itself fails, the outer handler ends the run.
                InsereInconsistencia(exceptionMessage(std::current_exception()), chave);
            }
        }
        if (detalhe.vErroHomologacao && MostraDivergenciasHomologacao)
            MostraDivergenciasHomologacao();
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

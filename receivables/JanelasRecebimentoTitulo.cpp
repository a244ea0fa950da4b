#include "receivables/JanelasRecebimentoTitulo.h"

#include "framework/RegistroJanelas.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "receivables/TF_Recebimento_Titulo_Banco.h"
#include "receivables/TF_Recebimento_Titulo_Cheque.h"
#include "receivables/TF_Recebimento_Titulo_Conversao.h"

#include <stdexcept>
#include <QComboBox>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The receipts window listing every open title of the session's company due in the past year and
// the next, as a clerk leaves it after a period search.
std::unique_ptr<TF_Recebimento_Titulo> janelaComTitulos()
{
    auto janela = std::make_unique<TF_Recebimento_Titulo>();
    janela->FormShow();
    janela->ComboBox1->setCurrentIndex(3);
    janela->ComboBox1Change();
    janela->DateEdit1->setDate(janela->DataBase->Date().addYears(-1));
    janela->DateEdit2->setDate(janela->DataBase->Date().addYears(1));
    janela->b_executaClick();
    return janela;
}

// The write-off type of that kind the receipt uses: the first whose account belongs to the local
// company, else the first of all (a database where every demo has run holds types of other companies'
// accounts, and of none, that the receipt windows rightly refuse).
double tipoBaixa(const char* tipo, qint64 local)
{
    Query q(&DataBase());
    q.SQL.setText(u"SELECT t.codigo_tipo_baixa FROM korva_fin.tipo_baixa t, korva_fin.conta_corrente c "
                  "WHERE t.tipo = :tipo AND t.receber = 1 AND c.sequencial_conta_corrente(+) = t.sequencial_conta_corrente "
                  "ORDER BY CASE WHEN c.codigo_empresa = :local THEN 0 ELSE 1 END, t.codigo_tipo_baixa"_s);
    q.ParamByName(u"tipo"_s).setAsString(QLatin1String(tipo));
    q.ParamByName(u"local"_s).setValue(local);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

// The receipt of the first open title (all marked ones for a bank or cheque receipt) up to the
// window it opens: abre receives the receipts window once its work rows are there.
template <typename Abre>
void recebe(TF_Recebimento_Titulo& janela, const char* tipo, Abre abre)
{
    janela.Edit3->setValue(tipoBaixa(tipo, janela.Local()));
    std::function<void()> gancho = [&janela, abre] {
        abre(janela);
    };
    if (QLatin1String(tipo) == u"B")
        janela.AbreBanco = gancho;
    else if (QLatin1String(tipo) == u"C")
        janela.AbreCheque = gancho;
    else if (QLatin1String(tipo) == u"V")
        janela.AbreConversao = gancho;
    janela.b_baixarClick();
}

// Showing runs the window's show handler, which turns to the first tab: this one turns to the settled
// tab after it, over the base date's month.
class RecebimentoNaAbaLiquidados : public TF_Recebimento_Titulo
{
public:
    void FormShow() override
    {
        TF_Recebimento_Titulo::FormShow();
        const QDate hoje = DataBase->Date();
        AdrockDateTimeEdit1->setDate(QDate(hoje.year(), hoje.month(), 1));
        AdrockDateTimeEdit2->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
        PageControl1->setActivePage(TabSheet2);
        SpeedButton1Click();
    }
};

} // namespace

void RegistraJanelasRecebimentoTitulo()
{
    RegistraJanela(u"TF_Recebimento_Titulo"_s, [] {
        auto janela = janelaComTitulos();
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = [] {}};
    });
    // The receipts window on "Títulos Liquidados": every type's lines of the base date's month.
    RegistraJanela(u"TF_Recebimento_Titulo.Liquidados"_s, [] {
        auto janela = std::make_unique<RecebimentoNaAbaLiquidados>();
        janela->FormShow();
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = [] {}};
    });
    // The bank window over the first open title, before "&OK".
    RegistraJanela(u"TF_Recebimento_Titulo_Banco"_s, [] {
        auto janela = janelaComTitulos();
        QWidget* banco = nullptr;
        recebe(*janela, "B", [&banco](TF_Recebimento_Titulo& j) {
            auto b = CriaRecebimentoBanco(j, 0);
            b->FormShow();
            b->AtualizaTotal();
            banco = b.release(); // the receipts window owns it from now on
        });
        janela->Q_Recebimento_Titulo->Open();
        return JanelaPreparada{.dono = std::move(janela), .janela = banco, .descarta = [] {}};
    });
    RegistraJanela(u"TF_Recebimento_Titulo_Banco_Detalhe"_s, [] {
        auto janela = janelaComTitulos();
        recebe(*janela, "B", [](TF_Recebimento_Titulo&) {});
        janela->Q_Recebimento_Titulo->Open();
        auto* d = new TF_Recebimento_Titulo_Banco_Detalhe(*janela, janela.get());
        d->MainTable = janela->Q_Recebimento_Titulo;
        janela->Q_Recebimento_Titulo->Edit();
        d->FormShow();
        Query* q = janela->Q_Recebimento_Titulo;
        return JanelaPreparada{.dono = std::move(janela), .janela = d, .descarta = [q] {
                                   if (q->State() == dsEdit)
                                       q->Cancel();
                               }};
    });
    RegistraJanela(u"TF_Recebimento_Titulo_Cheque"_s, [] {
        auto janela = janelaComTitulos();
        QWidget* cheque = nullptr;
        recebe(*janela, "C", [&cheque](TF_Recebimento_Titulo& j) {
            auto* c = new TF_Recebimento_Titulo_Cheque(j, &j);
            c->operacao_cheque = u"N"_s;
            c->FormShow();
            cheque = c;
        });
        janela->Q_Recebimento_Titulo->Open();
        return JanelaPreparada{.dono = std::move(janela), .janela = cheque, .descarta = [] {
                                   if (DataBase().InTransaction())
                                       DataBase().Rollback();
                               }};
    });
    RegistraJanela(u"TF_Recebimento_Titulo_Cheque_Detalhe"_s, [] {
        auto janela = janelaComTitulos();
        TF_Recebimento_Titulo_Cheque* cheque = nullptr;
        recebe(*janela, "C", [&cheque](TF_Recebimento_Titulo& j) {
            cheque = new TF_Recebimento_Titulo_Cheque(j, &j);
            cheque->operacao_cheque = u"N"_s;
            cheque->FormShow();
        });
        janela->Q_Recebimento_Titulo->Open();
        // Without a cheque write-off type the receipt stops before the cheque window exists.
        if (!cheque)
            throw std::runtime_error("não há tipo de baixa de cheques pré-datados para receber");
        TF_Recebimento_Titulo_Cheque_Detalhe* d = cheque->F_Recebimento_Titulo_Cheque_Detalhe.get();
        d->MainTable = janela->Q_Cheque_Pre;
        d->mostra_valor = true;
        janela->Q_Cheque_Pre->Append();
        d->FormShow();
        Query* q = janela->Q_Cheque_Pre;
        return JanelaPreparada{.dono = std::move(janela), .janela = d, .descarta = [q] {
                                   if (q->State() == dsInsert || q->State() == dsEdit)
                                       q->Cancel();
                                   q->CancelUpdates();
                                   if (DataBase().InTransaction())
                                       DataBase().Rollback();
                               }};
    });
    // The conversion window over the first open title, with a new promissory note for its whole value
    // being typed.
    RegistraJanela(u"TF_Recebimento_Titulo_Conversao"_s, [] {
        auto janela = janelaComTitulos();
        TF_Recebimento_Titulo_Conversao* conversao = nullptr;
        recebe(*janela, "V", [&conversao](TF_Recebimento_Titulo& j) {
            conversao = new TF_Recebimento_Titulo_Conversao(j, &j);
            conversao->Q_Titulo_Destino->Close();
            conversao->Q_Titulo_Destino->Open();
            conversao->Q_Titulo_Destino->Append();
            conversao->Q_Titulo_Destino->FieldByName(u"DATA_VENCIMENTO"_s).setValue(j.DataBase->Date().addDays(30));
        });
        janela->Q_Recebimento_Titulo->Open();
        if (conversao)
            conversao->FormShow();
        Query* destino = conversao ? conversao->Q_Titulo_Destino : nullptr;
        return JanelaPreparada{.dono = std::move(janela), .janela = conversao, .descarta = [destino] {
                                   if (destino && destino->State() == dsInsert)
                                       destino->Cancel();
                               }};
    });
    // The destination dialog on a new promissory note of the first open title's conversion.
    RegistraJanela(u"TF_Recebimento_Titulo_Conversao_Detalhe"_s, [] {
        auto janela = janelaComTitulos();
        TF_Recebimento_Titulo_Conversao* conversao = nullptr;
        recebe(*janela, "V", [&conversao](TF_Recebimento_Titulo& j) {
            conversao = new TF_Recebimento_Titulo_Conversao(j, &j);
            conversao->Q_Titulo_Destino->Close();
            conversao->Q_Titulo_Destino->Open();
        });
        if (!conversao)
            return JanelaPreparada{};
        janela->Q_Recebimento_Titulo->Open();
        Query* destino = conversao->Q_Titulo_Destino;
        destino->Append();
        auto* d = conversao->F_Recebimento_Titulo_Conversao_Detalhe.get();
        d->MainTable = destino;
        d->FormShow();
        return JanelaPreparada{.dono = std::move(janela), .janela = d, .descarta = [destino] {
                                   if (destino->State() == dsInsert)
                                       destino->Cancel();
                               }};
    });
}

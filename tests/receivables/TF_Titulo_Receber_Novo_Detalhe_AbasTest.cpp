// The detail window shown on a title and its tabs: what the show hides, locks and lays out, the
// receipt history of every source with its totals, the tab change, the invoice check of the boleto
// buttons and the title row read again after an instruction.
#include "platform/core/Errors.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "tests/receivables/TituloReceberDetalheTest.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Extends the detail-window fixture with currencies, quotations, company parameters and settlement
// types, and starts title 1 as a manual, approved title in the national currency. A test changes a
// few of these columns, opens the title with abre and cancels Q afterwards, because abre leaves it
// in edit.
class AbasTituloReceber : public TituloReceberDetalheTest
{
protected:
    void SetUp() override
    {
        // Must come first: the updates below change the configuration and title rows that the base
        // fixture has put there.
        TituloReceberDetalheTest::SetUp();
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) "
             "VALUES (1, 'Real', 'R$'), (2, 'Dolar', 'US$'), (3, 'Euro', 'EUR')"_s);
        // A receipt in another currency than the title's is counted at its day's quotation.
        exec(u"INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :D, 5), (3, :D, 6)"_s,
             {{u"D"_s, QDate(2024, 1, 1)}});
        // Sets the currency switches to a known start, so a test has to name just the columns it
        // changes.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = NULL, MOEDA_ESTRANGEIRA2 = NULL, "
             "CONTA_MOEDA_INTERNACIONAL = 0, CODIGO_COOPERATIVA = 0, CONTROLA_LUCRO_PERDA = 0"_s);
        // Approved: the tabs' receipts are seeded on it, and the database receives no title still in approval.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 1, MANUAL = 1, SITUACAO_APROVACAO = 'A'"_s);
        exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_ESPECIE_COBRANCA, OBRIG_APROV_RECEBER_MANUAIS) "
             "VALUES (1, 1, 1)"_s);
        // For invoice receipts TIPO decides what counts as received: D and F do, while L joins
        // them when CONTROLA_LUCRO_PERDA is on, as the history test checks with code 3.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) "
             "VALUES (1, 'Dinheiro', 'D'), (2, 'Fatura', 'F'), (3, 'Perda cambial', 'L')"_s);
    }

    // Inserts a receipt of title 1 with the same gross and net amount. data is an ISO date;
    // without movimento, the receipt's own id is used as the bank movement key.
    void recebimento(int id, const char* data, double liquido, int moeda = 1, QVariant movimento = {})
    {
        exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
             "DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO) "
             "VALUES (:I, 1, 1, :D, :V, :V, :M, :MOV)"_s,
             {{u"I"_s, id}, {u"D"_s, QDate::fromString(QString::fromLatin1(data), Qt::ISODate)}, {u"V"_s, liquido},
              {u"M"_s, moeda}, {u"MOV"_s, movimento.isNull() ? QVariant(id) : movimento}});
    }

    // Reads one field from every row. The cursor is left at the end, so callers go to First or
    // Last again before they read a field of a given row.
    QStringList coluna(Query& q, const char* campo)
    {
        QStringList valores;
        for (q.First(); !q.Eof(); q.Next())
            valores << q.FieldByName(QString::fromUtf8(campo)).AsString();
        return valores;
    }

    // Both conditions are needed because the window locks some fields by making them read-only and
    // others, like the currency, by disabling them.
    static bool editavel(DBEdit* e) { return e->isEnabled() && !e->isReadOnly(); }
};

// One row per case of the show: tabs shown, origin choices, locks by state and right, currency and
// shipping-list locks.
TEST_F(AbasTituloReceber, TheShowHidesAndLocksByTitle)
{
    exec(u"INSERT INTO KORVA_FIN.CARTEIRA (ID_CARTEIRA, CODIGO_CARTEIRA, DESCRICAO) VALUES (1, '17', 'Simples')"_s);
    // Species 5 has a portfolio and species 6 has none; the tab Negociação must show for the first
    // and stay hidden for the second.
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, ID_CARTEIRA) "
         "VALUES (5, 'Registrada', 'RG', 1), (6, 'Sem carteira', 'RG', NULL)"_s);
    exec(u"INSERT INTO KORVA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO) VALUES (30, 1, 341)"_s);
    struct Caso
    {
        const char* nome;
        // preparo holds whole statements run before the case's window is created, ajuste a SET
        // list for the title handed to abre, and confere the checks made while the title is open.
        QString preparo;
        QString ajuste;
        std::function<void()> confere;
    };
    // Lists which origin choices are enabled, stopping at the null that Buttons gives past the
    // last one.
    const auto origens = [this] {
        QList<bool> h;
        for (int i = 0; QRadioButton* b = d->AdrockDBRadioGroup1->Buttons(i); ++i)
            h << b->isEnabled();
        return h;
    };
    // A manual title out of its pending edit: the locked set over what the clerk's right opened. The
    // interest and the collection species lock too when the company names no collection species.
    const auto travado = [this](bool especieTravada) {
        // The flag is captured by value since the returned check runs much later, when travado's
        // parameter is gone. The window is read through the fixture's d, so it is the window of
        // the case being run.
        return [this, especieTravada] {
            // A locked field is also painted grey, so colour and lock are tested as a pair.
            const auto cinza = [](QWidget* w) { return w->palette().color(QPalette::Base) == QColor(0xF0F0F0); };
            for (DBEdit* e : {d->DBEdit1, d->DBEdit16, d->DBEdit2, d->DBEdit3, d->DBEdit15, d->DBEdit4})
                EXPECT_TRUE(e->isReadOnly() && cinza(e)) << e->DataField().toStdString();
            for (DBDateEdit* e : {d->AdrockDBDateTimeEdit1, d->AdrockDBDateTimeEdit2, d->AdrockDBDateTimeEdit3})
                EXPECT_TRUE(e->isReadOnly() && cinza(e)) << e->DataField().toStdString();
            EXPECT_FALSE(d->DBEdit13->isEnabled());
            EXPECT_TRUE(cinza(d->DBEdit13));
            EXPECT_EQ(QList<bool>({d->b_representante->isEnabled(), d->b_cliente->isEnabled(), d->b_empenho->isEnabled(),
                                   d->b_indice->isEnabled(), d->b_objeto_custo->isEnabled()}),
                      QList<bool>(5, false));
            // These fields and the buttons after them stay open on a locked title: the lock covers
            // a set and not the whole window.
            for (DBEdit* e : {d->DBEdit27, d->DBEdit12, d->DBEdit5, d->DBEdit7, d->DBEdit9, d->DBEdit30})
                EXPECT_TRUE(editavel(e) && !cinza(e)) << e->DataField().toStdString();
            EXPECT_EQ(QList<bool>({d->b_banco->isEnabled(), d->B_Especie->isEnabled(), d->b_Especie_Cobranca->isEnabled(),
                                   d->b_empresa->isEnabled()}),
                      QList<bool>(4, true));
            for (DBEdit* e : {d->DBEdit6, d->DBEdit8})
                EXPECT_EQ(e->isReadOnly(), especieTravada) << e->DataField().toStdString();
        };
    };
    // Every row starts from the state the loop restores: a manual title of origin D in approval
    // state P, with no batch, species or shipping list. A row names just what differs.
    const Caso casos[] = {
        {"Negociação with a batch", {}, u"SEQUENCIAL_BORDERO = 30, ID_ESPECIE_COBRANCA = 5"_s,
         [&] {
             EXPECT_TRUE(d->TabSheet4->TabVisible());
             EXPECT_EQ(d->Q_Bordero->FieldByName(u"CARTEIRA"_s).AsString(), u"17 Simples"_s);
             EXPECT_EQ(d->Q_Bordero->FieldByName(u"QTD_TITULOS"_s).AsInteger(), 1);
             EXPECT_TRUE(d->cxRB_Banco->isChecked());
             EXPECT_FALSE(d->cxRB_Factoring->isChecked());
             EXPECT_EQ(d->Q_Bordero->FieldByName(u"VALOR_LIQUIDO"_s).DisplayFormat, u"##,###,##0.00"_s);
         }},
        {"Negociação hidden without a batch", {}, u"SEQUENCIAL_BORDERO = NULL"_s,
         [&] { EXPECT_FALSE(d->TabSheet4->TabVisible()); }},
        {"Negociação hidden when the portfolio is unknown", {}, u"SEQUENCIAL_BORDERO = 30, ID_ESPECIE_COBRANCA = 6"_s,
         [&] { EXPECT_FALSE(d->TabSheet4->TabVisible()); }},
        {"Observações hidden with cooperative 0", u"UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 0"_s, {},
         [&] { EXPECT_FALSE(d->TabSheet3->TabVisible()); }},
        {"Observações hidden with no cooperative", u"UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = NULL"_s, {},
         [&] { EXPECT_FALSE(d->TabSheet3->TabVisible()); }},
        {"Observações shown with cooperative 1", u"UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 1"_s, {},
         [&] { EXPECT_TRUE(d->TabSheet3->TabVisible()); }},
        {"an F title offers no origin and locks value, client and currency", {}, u"ORIGEM = 'F', MANUAL = 0"_s,
         [&] {
             // The expected list is sized from Values, so it still fits when an origin is added;
             // no choice may be enabled.
             EXPECT_EQ(origens(), QList<bool>(d->AdrockDBRadioGroup1->Values().size(), false));
             EXPECT_FALSE(editavel(d->DBEdit4));
             EXPECT_FALSE(editavel(d->DBEdit2));
             EXPECT_FALSE(d->DBEdit13->isEnabled());
             EXPECT_TRUE(editavel(d->DBEdit27));
         }},
        {"a manual D title in P, user may alter: client open", {}, u"ORIGEM = 'D', SITUACAO_APROVACAO = 'P'"_s,
         [&] {
             EXPECT_TRUE(editavel(d->DBEdit2));
             EXPECT_TRUE(d->b_cliente->isEnabled());
             EXPECT_TRUE(editavel(d->DBEdit4));
             EXPECT_EQ(d->B_EnviarAprovacao->text(), u"Enviar Aprovação"_s);
         }},
        {"a manual D title in P, user may not alter: locked", u"UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_TITULO = '0'"_s,
         u"ORIGEM = 'D', SITUACAO_APROVACAO = 'P'"_s,
         [&] {
             // Same title as in the case above; the employee's right alone, ALTERAR_TITULO = '0',
             // turns the open fields into locked ones.
             EXPECT_FALSE(editavel(d->DBEdit2));
             EXPECT_FALSE(d->b_cliente->isEnabled());
             EXPECT_FALSE(editavel(d->DBEdit4));
         }},
        {"a forecast keeps its client", {}, u"ORIGEM = 'P', MANUAL = 0"_s,
         [&] {
             EXPECT_FALSE(editavel(d->DBEdit2));
             EXPECT_FALSE(d->b_cliente->isEnabled());
             // A forecast locks the client but leaves the amount open, and its approval button is
             // hidden.
             EXPECT_TRUE(editavel(d->DBEdit4));
             EXPECT_TRUE(d->B_EnviarAprovacao->isHidden());
         }},
        {"a manual D title awaiting approval", {}, u"SITUACAO_APROVACAO = 'N'"_s,
         [&] { EXPECT_EQ(d->B_EnviarAprovacao->text(), u"Retornar Edição"_s); }},
        {"a manual D title in N is locked", {}, u"SITUACAO_APROVACAO = 'N'"_s, travado(false)},
        {"a manual D title in A is locked", {}, u"SITUACAO_APROVACAO = 'A'"_s, travado(false)},
        {"a manual D title in R is locked", {}, u"SITUACAO_APROVACAO = 'R'"_s, travado(false)},
        {"a manual D title with no state is locked", {}, u"SITUACAO_APROVACAO = NULL"_s, travado(false)},
        {"a locked title of a company without collection species", u"UPDATE KORVA_FIN.PARAMETROS SET "
                                                                    "CODIGO_ESPECIE_COBRANCA = 0"_s,
         u"SITUACAO_APROVACAO = 'A'"_s, travado(true)},
        // Received while approved, then returned to edition: the receipts still lock the currency.
        {"receipts lock the currency",
         u"UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A'; INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO "
         "(ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, 1, 10, 1)"_s,
         u"SITUACAO_APROVACAO = 'P'"_s,
         [&] {
             EXPECT_FALSE(d->DBEdit13->isEnabled());
             EXPECT_FALSE(d->b_indice->isEnabled());
         }},
        {"no receipt, the currency stays open", u"DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO"_s, {},
         [&] {
             // The loop does not remove receipts, so this case deletes the one the case before it
             // inserted; the shipping-list case after it then runs without receipts too.
             EXPECT_TRUE(d->DBEdit13->isEnabled());
             EXPECT_TRUE(d->b_indice->isEnabled());
         }},
        {"a shipping list locks origin, client and companies", {}, u"SEQUENCIAL_ROMANEIO = 9"_s,
         [&] {
             EXPECT_FALSE(d->AdrockDBRadioGroup1->isEnabled());
             for (QWidget* w : std::initializer_list<QWidget*>{d->DBEdit2, d->b_cliente, d->DBEdit11, d->b_Local,
                                                               d->DBEdit30, d->b_empresa})
                 EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Runs before preparo, so one case's title changes do not reach the next.
        // CODIGO_COOPERATIVA is not restored here; the cases that depend on it set it themselves.
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ORIGEM = 'D', MANUAL = 1, SITUACAO_APROVACAO = 'P', "
             "SEQUENCIAL_BORDERO = NULL, ID_ESPECIE_COBRANCA = NULL, SEQUENCIAL_ROMANEIO = NULL"_s);
        exec(u"UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1'"_s);
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET CODIGO_ESPECIE_COBRANCA = 1"_s);
        // Each statement goes to exec on its own; the split is on a semicolon and a space, so a
        // literal in preparo must not contain that pair.
        if (!c.preparo.isEmpty())
            for (const QString& sql : c.preparo.split(u"; "_s))
                exec(sql);
        // A new window per case, because hidden tabs and locked fields could carry over from one
        // title to the next.
        janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
        d = janela.get();
        d->setDS_Titulo_Receber(&fonte);
        d->show();
        // ajuste is applied after preparo, and the order matters: the receipt case inserts its
        // receipt while the title is in A and then opens it in P.
        abre(c.ajuste);
        c.confere();
        Q.Cancel();
    }
}

// Builds the insert by hand, since abre opens an existing title for edit. The first two origins
// must be the enabled ones, while currency and client are open.
TEST_F(AbasTituloReceber, ANewTitleOffersOnlyLooseAndForecast)
{
    Q.SQL.setText(QString::fromUtf8(TituloReceberDetalheSql::kTitulo));
    // Set before Open, so the inserted row stays in the cache and the cancel leaves the table
    // untouched.
    Q.CachedUpdates = true;
    Q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setValue(1);
    Q.Open();
    Q.Insert();
    // The origin is set before DetailShow, which opens and locks the controls by the title's
    // fields.
    f("ORIGEM").setAsString(u"D"_s);
    d->DetailShow();
    QList<bool> habilitadas;
    for (int i = 0; QRadioButton* b = d->AdrockDBRadioGroup1->Buttons(i); ++i)
        habilitadas << b->isEnabled();
    QList<bool> esperado(habilitadas.size(), false);
    esperado[0] = esperado[1] = true;
    EXPECT_EQ(habilitadas, esperado);
    EXPECT_TRUE(editavel(d->DBEdit13));
    EXPECT_TRUE(editavel(d->DBEdit2));
    Q.Cancel();
}

// The foreign rows of the receipt history by configuration and receipts.
TEST_F(AbasTituloReceber, TheCurrencyRowsFollowTheConfigurationAndTheReceipts)
{
    struct Caso
    {
        const char* nome;
        QString config;
        // Receipts are inserted in this order with ids counting up, and the rows are expected in
        // the same order: 3 then 2 gives the euro row first, though its code is higher.
        QList<int> moedasRecebidas;
        bool linha1, linha2;
        QString legenda1, legenda2;
    };
    // With CONTA_MOEDA_INTERNACIONAL at 1 the receipts decide: the third case configures the
    // dollar but receives euros, so the euro row alone is shown.
    const Caso casos[] = {
        {"no foreign currency anywhere", {}, {}, false, false, {}, {}},
        {"the configuration's two currencies", u"MOEDA_ESTRANGEIRA1 = 2, MOEDA_ESTRANGEIRA2 = 3"_s, {}, true, true,
         u"Liquidado (US$) "_s, u"Liquidado (EUR) "_s},
        {"one foreign receipt currency", u"MOEDA_ESTRANGEIRA1 = 2, CONTA_MOEDA_INTERNACIONAL = 1"_s, {3}, true, false,
         u"Liquidado (EUR) "_s, {}},
        {"two foreign receipt currencies", u"CONTA_MOEDA_INTERNACIONAL = 1"_s, {3, 2}, true, true,
         u"Liquidado (EUR) "_s, u"Liquidado (US$) "_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = NULL, MOEDA_ESTRANGEIRA2 = NULL, "
             "CONTA_MOEDA_INTERNACIONAL = 0"_s);
        if (!c.config.isEmpty())
            exec(u"UPDATE KORVA.CONFIG_KORVA SET "_s + c.config);
        // Clearing the receipts lets the ids start at 1 again and keeps the last case's currencies
        // out.
        exec(u"DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO"_s);
        int id = 0;
        for (int m : c.moedasRecebidas)
            recebimento(++id, "2025-03-01", 10, m);
        abre();
        EXPECT_EQ(!d->LbEstrangeira1->isHidden(), c.linha1);
        EXPECT_EQ(!d->LbEstrangeira2->isHidden(), c.linha2);
        if (c.linha1) {
            EXPECT_EQ(d->LbEstrangeira1->text(), c.legenda1);
        }
        if (c.linha2) {
            EXPECT_EQ(d->LbEstrangeira2->text(), c.legenda2);
        }
        // "Em Aberto" sits under the last row shown.
        const int ultima = c.linha2 ? d->LbEstrangeira2->y() : c.linha1 ? d->LbEstrangeira1->y() : d->LbNacional->y();
        EXPECT_GT(d->Label19->y(), ultima);
        EXPECT_EQ(d->lbMoedaNacional->text(), u"Moeda Nacional (R$) "_s);
        Q.Cancel();
    }
}

// One fixture per source: receipts, cheques, invoice receipts, invoice receipts awaiting approval, in
// date and bank order; a settled title with no receipt lists its settlement.
TEST_F(AbasTituloReceber, TheReceiptHistoryListsEverySourceInDateAndBankOrder)
{
    // The movement supplies the DEP species, the document 7788 and, through account 10, bank 341
    // to the receipt that points at key 501.
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
         "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO) VALUES (501, 10, :D, 'DEP', '7788')"_s,
         {{u"D"_s, QDate(2025, 3, 4)}});
    recebimento(1, "2025-03-03", 100, 1, 501);
    exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA) "
         "VALUES (40, '000123', 1, '0001', 555)"_s);
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (60, 1, 1, :D, 50, 50, 1)"_s,
         {{u"D"_s, QDate(2025, 3, 3)}});
    // Ties receipt 60 to cheque 40, from which its document 000123 and bank 1 come.
    exec(u"INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (60, 40)"_s);
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
         "DATA, VALOR_BRUTO, VALOR_LIQUIDO, NUMERO_FATURA) VALUES (70, 1, 2, :D, 30, 30, 'FT-9'), (71, 1, 3, :D, 7, 7, 'FT-10')"_s,
         {{u"D"_s, QDate(2025, 3, 1)}});
    // Of these two, 80 is still awaiting approval and is listed; 81 is already in state A and must
    // not appear, which is why five rows are expected and no 99 in a total.
    exec(u"INSERT INTO KORVA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, SITUACAO) VALUES (80, 1, 2, :D, 20, 20, 'P'), "
         "(81, 1, 2, :D, 99, 99, 'A')"_s,
         {{u"D"_s, QDate(2025, 3, 5)}});
    abre();
    Query& b = *d->Q_Baixa;
    // By date: the two invoice receipts of 1 March, then on 3 March the cheque of bank 1 before
    // the deposit of bank 341, then the pending invoice receipt of 5 March.
    EXPECT_EQ(coluna(b, "ESPECIE"), (QStringList{u"FAT"_s, u"FAT"_s, u"PRE"_s, u"DEP"_s, u"FAT"_s}));
    EXPECT_EQ(coluna(b, "DOCUMENTO"), (QStringList{u"NF100-1"_s, u"NF100-1"_s, u"000123"_s, u"7788"_s, u"NF100-1"_s}));
    EXPECT_EQ(coluna(b, "BANCO"), (QStringList{u"0"_s, u"0"_s, u"1"_s, u"341"_s, u"0"_s}));
    EXPECT_EQ(coluna(b, "SITUACAO"),
              (QStringList{u"Aprovação"_s, u"Aprovação"_s, u"Aprovação"_s, u"Aprovação"_s, u"Aguardando Aprovação"_s}));
    b.First();
    EXPECT_EQ(b.FieldByName(u"CIFRA"_s).AsString(), u"R$"_s);

    // The amount received: receipts, cheques and the invoice receipts of types D and F; with exchange
    // gains and losses booked, every type. The same on every row.
    struct Caso
    {
        int controla;
        double recebido;
        QString texto;
    };
    // 100 + 50 + 30 = 180; the 7 of type L joins when exchange gains and losses are booked, giving
    // 187. The pending 20 is in neither.
    for (const Caso& c : {Caso{0, 180, u"180,00"_s}, Caso{1, 187, u"187,00"_s}}) {
        SCOPED_TRACE(c.controla);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CONTROLA_LUCRO_PERDA = :C"_s, {{u"C"_s, c.controla}});
        // The edit is cancelled and the title opened again, so the history is read with the new
        // switch.
        Q.Cancel();
        abre();
        for (b.First(); !b.Eof(); b.Next())
            EXPECT_DOUBLE_EQ(b.FieldByName(u"valor_recebido"_s).AsFloat(), c.recebido);
        // At Eof the cursor still stands on the last row, so the field can be read after the loop.
        EXPECT_EQ(b.FieldByName(u"valor_recebido"_s).DisplayText(), c.texto);
    }
    Q.Cancel();

    // A title settled with none of those lists the settlement itself.
    for (const char* t : {"RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE", "RECEBIMENTO_FATURA"})
        exec(u"DELETE FROM KORVA_FIN."_s + QLatin1String(t));
    exec(u"DELETE FROM KORVA_GER.RECEBIMENTO_FATURA_WF"_s);
    abre(u"DATA_BAIXA = TO_DATE('09/03/2025', 'DD/MM/YYYY'), VALOR_RECEBIDO = 1490, USUARIO_BAIXA = 'JOSE'"_s);
    ASSERT_EQ(b.RecordCount(), 1);
    EXPECT_EQ(b.FieldByName(u"ESPECIE"_s).AsString(), u"BAI"_s);
    EXPECT_EQ(b.FieldByName(u"USUARIO"_s).AsString(), u"JOSE"_s);
    // VALOR is the title's own 1500 and VALOR_LIQUIDO the 1490 entered as received, so the two
    // come from different columns of the title.
    EXPECT_DOUBLE_EQ(b.FieldByName(u"VALOR"_s).AsFloat(), 1500);
    EXPECT_DOUBLE_EQ(b.FieldByName(u"VALOR_LIQUIDO"_s).AsFloat(), 1490);
    Q.Cancel();

    // Only a settlement without receipts is listed by itself: an invoice receipt awaiting approval is no
    // receipt yet, a receipt is.
    exec(u"INSERT INTO KORVA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, SITUACAO) VALUES (82, 1, 2, :D, 20, 20, 'P')"_s,
         {{u"D"_s, QDate(2025, 3, 5)}});
    // The settlement written by the last abre is still on the title, dated 9 March, so it follows
    // the pending receipt of 5 March.
    abre();
    EXPECT_EQ(coluna(b, "ESPECIE"), (QStringList{u"FAT"_s, u"BAI"_s}));
    Q.Cancel();
    // A real receipt takes the place of the settlement line, so the same 1490 is not listed twice.
    recebimento(2, "2025-03-06", 1490);
    abre();
    EXPECT_FALSE(coluna(b, "ESPECIE").contains(u"BAI"_s));
    Q.Cancel();
}

// A dollar title received in reais and in dollars: the history adds each currency on its own, the
// title's own column and the amount received are in dollars, and a receipt shows the species, document,
// agency, account and additions its window wrote.
TEST_F(AbasTituloReceber, AForeignTitlesHistoryNeverAddsCurrenciesUp)
{
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, VALOR = 1000"_s);
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
         "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR) VALUES (501, 10, :D, 'DEP', '7788', 500)"_s,
         {{u"D"_s, QDate(2025, 3, 4)}});
    // R$ 500,00 at the 5,00 the receipt recorded is US$ 100,00; US$ 50,00 received as such.
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
         "DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, VALOR_COTACAO, SEQUENCIAL_MOVIMENTO_BANCARIO) "
         "VALUES (1, 1, 1, :D, 500, 500, 1, 5, 501), (2, 1, 1, :D, 50, 50, 2, NULL, 502)"_s,
         {{u"D"_s, QDate(2025, 3, 4)}});
    // A cheque of R$ 260,00 (250,00 and 10,00 of addition) at 5,20.
    exec(u"INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA) "
         "VALUES (40, '000123', 1, '0001', '555')"_s);
    exec(u"INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, ACRESCIMO1, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, VALOR_COTACAO) "
         "VALUES (60, 1, 1, :D, 250, 10, 260, 1, 5.2)"_s,
         {{u"D"_s, QDate(2025, 3, 5)}});
    exec(u"INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE) VALUES (60, 40)"_s);
    abre();
    Query& b = *d->Q_Baixa;
    // By date, then bank: the dollar receipt has no movement.
    EXPECT_EQ(coluna(b, "ESPECIE"), (QStringList{u""_s, u"DEP"_s, u"PRE"_s}));
    // Receipt 2 names movement 502, which was not inserted, so its document reads 0 and, having no
    // bank, it comes before the deposit of the same day.
    EXPECT_EQ(coluna(b, "DOCUMENTO"), (QStringList{u"0"_s, u"7788"_s, u"000123"_s}));
    EXPECT_EQ(coluna(b, "AGENCIA").last(), u"0001"_s);
    EXPECT_EQ(coluna(b, "CONTA").last(), u"555"_s);
    b.Last();
    EXPECT_DOUBLE_EQ(b.FieldByName(u"ACRESCIMOS"_s).AsFloat(), 10);
    EXPECT_EQ(coluna(b, "CIFRA"), (QStringList{u"US$"_s, u"R$"_s, u"R$"_s}));
    // Finds the footer by the column's field name, so the test does not depend on column order;
    // with no such column it gives an empty text and the comparison fails.
    const auto rodape = [&](const char* campo) {
        for (int c = 0; c < d->DBGrid1->ColumnCount(); ++c)
            if (d->DBGrid1->Columns(c).FieldName() == QLatin1String(campo))
                return d->DBGrid1->footerText(c);
        return QString();
    };
    // Reais: 500 + 250 = 750 gross and 500 + 260 = 760 net; the 50 dollars keep a total of their
    // own.
    EXPECT_EQ(rodape("VALOR"), u"US$ 50,00  R$ 750,00"_s);
    EXPECT_EQ(rodape("VALOR_LIQUIDO"), u"US$ 50,00  R$ 760,00"_s);
    // In dollars: 100 + 50 + 250/5,20 settled, 100 + 50 + 260/5,20 received.
    EXPECT_DOUBLE_EQ(d->Q_Resumo->FieldByName(u"VALOR_LIQUIDO_DOLAR"_s).AsFloat(), 198.08);
    b.First();
    // 500 / 5 + 50 + 260 / 5.2 = 100 + 50 + 50 = 200; the 198.08 above takes the cheque's gross
    // instead, 250 / 5.2, rounded to 48.08.
    EXPECT_DOUBLE_EQ(b.FieldByName(u"valor_recebido"_s).AsFloat(), 200.0);
    // The amount stored on the title must agree with the one the history query works out.
    EXPECT_DOUBLE_EQ(scalar(u"SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1"_s).toDouble(),
                     200.0);
    Q.Cancel();
}

// The liquidated totals: the configuration's foreign currencies, or the title's foreign receipt
// currencies, by CONTA_MOEDA_INTERNACIONAL.
TEST_F(AbasTituloReceber, TheLiquidatedTotalsFollowTheInternationalSwitch)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = 3"_s);
    // Three receipts in three currencies with different amounts, so a total shows by its value
    // which currency it added: 100 real, 50 dollar, 30 euro.
    recebimento(1, "2025-03-01", 100, 1);
    recebimento(2, "2025-03-02", 50, 2);
    recebimento(3, "2025-03-03", 30, 3);
    struct Caso
    {
        int conta;
        double e1, e2;
    };
    // With the switch at 0, E1 is the configured euro, 30; at 1 the receipts' currencies fill E1
    // and E2 in order, the dollar's 50 and then the euro's 30.
    for (const Caso c : {Caso{0, 30, 30}, Caso{1, 50, 30}}) {
        SCOPED_TRACE(c.conta);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CONTA_MOEDA_INTERNACIONAL = :C"_s, {{u"C"_s, c.conta}});
        abre();
        Query& r = *d->Q_Resumo;
        EXPECT_DOUBLE_EQ(r.FieldByName(u"VALOR_LIQUIDO_N"_s).AsFloat(), 100);
        EXPECT_DOUBLE_EQ(r.FieldByName(u"VALOR_LIQUIDO_E1"_s).AsFloat(), c.e1);
        EXPECT_DOUBLE_EQ(r.FieldByName(u"VALOR_LIQUIDO_E2"_s).AsFloat(), c.e2);
        EXPECT_EQ(r.FieldByName(u"VALOR_LIQUIDO_N"_s).DisplayText(), u"100,00"_s);
        Q.Cancel();
    }
}

// The five boleto buttons by collection species, invoice, billing method and origin.
TEST_F(AbasTituloReceber, TheBoletoButtonsFollowSpeciesInvoiceAndOrigin)
{
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
         "VALUES (5, 'Registrada', 'RG'), (6, 'Carteira', 'CO')"_s);
    struct Caso
    {
        const char* nome;
        // A QVariant, so that an empty one binds NULL: no species here, no invoice in the field
        // below.
        QVariant especie;
        QVariant nota;
        const char* calculo;
        const char* origem;
        bool habilitados;
    };
    // For species RG the buttons need METODO_A and no invoice; species CO accepts an invoice even
    // under METODO_B; without a species, origin F is what enables them.
    const Caso casos[] = {
        {"no species, loose", {}, {}, "METODO_A", "D", false},
        {"no species, invoiced", {}, {}, "METODO_A", "F", true},
        {"species, no invoice, method A", 5, {}, "METODO_A", "D", true},
        {"species, invoice, method A", 5, 900, "METODO_A", "D", false},
        {"species, no invoice, method B", 5, {}, "METODO_B", "D", false},
        {"CO species with an invoice", 6, 900, "METODO_B", "D", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :C"_s, {{u"C"_s, QString::fromLatin1(c.calculo)}});
        exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = :E, SEQUENCIAL_NOTA_SAIDA = :N, ORIGEM = :O, "
             "MANUAL = 0"_s,
             {{u"E"_s, c.especie}, {u"N"_s, c.nota}, {u"O"_s, QString::fromLatin1(c.origem)}});
        abre();
        d->PageControl1->setActivePage(d->TabBoleto);
        for (QPushButton* b : {d->btnVisualizaBoleto, d->btnEnvia, d->btnNovoBoleto, d->btnSubstituirBoleto,
                               d->btnComplementar})
            EXPECT_EQ(b->isEnabled(), c.habilitados) << b->text().toStdString();
        // Going back to the first tab makes the next case a real change to the boleto tab, not a
        // second activation of the same one.
        d->PageControl1->setActivePage(d->TabSheet1);
        Q.Cancel();
    }
}

// A title both destination of one conversion and origin of another: origins of both, destinations of
// the last conversion listed; the keys stay under IN-clause key 50.
TEST_F(AbasTituloReceber, TheConversionTabListsBothConversions)
{
    for (int t : {2, 3})
        exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
             "VALUES (:T, 1, :N, :V)"_s,
             {{u"T"_s, t}, {u"N"_s, u"CV-%1"_s.arg(t)}, {u"V"_s, t * 100}});
    // Conversion 7 turns title 2 into title 1, and conversion 8 turns title 1 into title 3. Title
    // 1 is thus an origin in the second and a destination in the first, where it must not be
    // listed as such.
    exec(u"INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (1, 7, 2, NULL), (2, 7, NULL, 1), "
         "(3, 8, 1, NULL), (4, 8, NULL, 3)"_s);
    abre();
    d->PageControl1->setActivePage(d->TabConversao);
    EXPECT_EQ(coluna(*d->Q_Origem, "NUMERO_TITULO"), (QStringList{u"CV-2"_s, u"NF100-1"_s}));
    EXPECT_EQ(coluna(*d->Q_Destino, "NUMERO_TITULO"), (QStringList{u"CV-3"_s}));
    // 200 of CV-2 plus the 1500 of title 1.
    EXPECT_EQ(d->grdOrigem->footerText(6), u"1.700,00"_s);
    Query in(&db);
    in.SQL.setText(u"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 50 ORDER BY NUMERO"_s);
    in.Open();
    EXPECT_EQ(coluna(in, "NUMERO"), (QStringList{u"7"_s, u"8"_s}));
    Q.Cancel();
}

// A settled title (open value 0) with something liquidated shows no current quotation after a tab change.
TEST_F(AbasTituloReceber, ASettledTitleShowsNoCurrentQuotation)
{
    recebimento(1, "2025-03-01", 1500, 1);
    struct Caso
    {
        double aberto;
        double cotacao;
    };
    for (const Caso c : {Caso{0, 0}, Caso{200, 5.25}}) {
        SCOPED_TRACE(c.aberto);
        Q.Close();
        // Wraps the title query to add a fixed COTACAO_HOJE of 5.25, so the result does not depend
        // on today's quotation.
        Q.SQL.setText(u"SELECT X.*, 5.25 COTACAO_HOJE FROM ("_s + QString::fromUtf8(TituloReceberDetalheSql::kTitulo)
                      + u") X"_s);
        Q.CachedUpdates = true;
        Q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setValue(1);
        Q.Open();
        d->DetailShow();
        Q.Edit();
        // Set after DetailShow, so the tab change is what has to react: an open value of 0 clears
        // the quotation, 200 leaves 5.25.
        f("VALOR_ABERTO").setValue(c.aberto);
        d->PageControl1->setActivePage(d->TabSheet6);
        EXPECT_DOUBLE_EQ(f("COTACAO_HOJE").AsFloat(), c.cotacao);
        Q.Cancel();
    }
}

// An invoice whose electronic invoice is not authorised: raised while boletos are printed in batch,
// said and silently refused otherwise; an authorised one passes.
TEST_F(AbasTituloReceber, TheInvoiceCheckRefusesAnUnauthorisedInvoice)
{
    exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) VALUES (900, 4521, 1)"_s);
    exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 900)"_s);
    // The title reaches invoice 900 through the relation table; state P is not authorised, and the
    // message names the number 4521 and not the key.
    exec(u"INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SITUACAO) "
         "VALUES (1, 900, '4521', 'P')"_s);
    abre();
    d->ImpressaoBoletoPelaTelaTituloReceber = true;
    // Caught by hand because the text matters as well as the type; ADD_FAILURE covers a call that
    // returns.
    try {
        d->VerificaSituacaoNota(1);
        ADD_FAILURE() << "no error";
    } catch (const KorvaError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), u"Só é possível visualizar o boleto se a Nota Fiscal 4521 estiver Autorizada!"_s);
    }
    EXPECT_TRUE(dialogs->shown().isEmpty());
    d->ImpressaoBoletoPelaTelaTituloReceber = false;
    dialogs->queue(DialogButton::Ok);
    // With the flag off the dialog has already told the user, so SilentAbort carries no message of
    // its own to check; the dialog's text ends with an added request to verify.
    EXPECT_THROW(d->VerificaSituacaoNota(1), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts(),
              QStringList{u"Só é possível visualizar o boleto se a Nota Fiscal 4521 estiver Autorizada! Por favor, verifique!"_s});
    exec(u"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A'"_s);
    EXPECT_NO_THROW(d->VerificaSituacaoNota(1));
    Q.Cancel();
}

// The document of a receipt or a commission is often a title number: its column shows one uncut.
TEST_F(AbasTituloReceber, DocumentColumnsHoldATitleNumber)
{
    for (DBGrid* g : {d->DBGrid1, d->Grd_Comissao}) {
        // The cell keeps a few pixels on each side of its text.
        const int texto = g->fontMetrics().horizontalAdvance(u"DEMO-DETALHE"_s) + 8;
        // Measured with the grid's own font, so the check holds for whatever font size the grid
        // uses.
        EXPECT_GE(g->ColumnByCaption(u"Documento"_s)->Width(), texto) << g->objectName().toStdString();
    }
}

// Commissions and cancelled settlements follow the register's current title.
TEST_F(AbasTituloReceber, CommissionsAndCancellationsFollowTheRegistersRow)
{
    exec(u"INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
         "VALUES (2, 1, 'NF200-1', 900)"_s);
    // One commission for title 1 and two for title 2, so the row count changes as well as the
    // values when the register moves.
    exec(u"INSERT INTO KORVA_FIN.TITULO_CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_TITULO_RECEBER, "
         "VALOR_BASE, VALOR_COMISSAO) VALUES (1, 1, 1500, 22.5), (2, 2, 900, 13.5), (3, 2, 900, 9)"_s);
    exec(u"INSERT INTO KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER (ID_CANCELAMENTO_BAIXA, SEQUENCIAL_TITULO_RECEBER, VALOR) "
         "VALUES (1, 2, 480)"_s);
    Query registro(&db);
    // ORDER BY 1 sorts by the key, so the register opens on title 1 and Next moves to title 2.
    registro.SQL.setText(u"SELECT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.* FROM KORVA_FIN.TITULO_RECEBER T ORDER BY 1"_s);
    registro.Open();
    DataSource fonteRegistro(&registro);
    d->setDS_Titulo_Receber(&fonteRegistro);
    d->DetailShow();
    EXPECT_EQ(coluna(*d->Q_Comissao, "Comissão"), (QStringList{u"22,5"_s}));
    EXPECT_TRUE(d->Q_HistCancelamentoBaixa->IsEmpty());
    // No second show: moving the register's cursor alone has to refresh both lists.
    registro.Next();
    EXPECT_EQ(coluna(*d->Q_Comissao, "Comissão"), (QStringList{u"13,5"_s, u"9"_s}));
    d->Q_Comissao->First();
    EXPECT_EQ(d->Q_Comissao->FieldByName(u"Valor Base"_s).DisplayText(), u"900,00"_s);
    EXPECT_EQ(coluna(*d->Q_HistCancelamentoBaixa, "Valor"), (QStringList{u"480"_s}));
    // The fixture's source is put back before registro and fonteRegistro go out of scope, as the
    // window outlives them.
    d->setDS_Titulo_Receber(&fonte);
}

// After an instruction is saved the row holds the database values and nothing is pending; nothing is
// written for it.
TEST_F(AbasTituloReceber, ReloadingTheTitleWritesNothingAndLeavesNothingPending)
{
    abre();
    // Typed but not posted, so the reload has something to throw away.
    f("NUMERO_TITULO").setAsString(u"TYPED"_s);
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 1750, NUMERO_TITULO = 'NF100-1'"_s);
    d->RecarregaTituloReceber();
    EXPECT_DOUBLE_EQ(f("VALOR").AsFloat(), 1750);
    EXPECT_EQ(f("NUMERO_TITULO").AsString(), u"NF100-1"_s);
    EXPECT_FALSE(Q.UpdatesPending());
    EXPECT_EQ(Q.State(), dsEdit);
    Query in(&db);
    in.SQL.setText(u"SELECT COUNT(*) FROM KORVA.CLAUSULA_IN"_s);
    in.Open();
    // An empty table shows that the reload left no IN-clause keys behind.
    EXPECT_EQ(in.Fields(0).AsInteger(), 0);
    Q.Cancel();
}

} // namespace

// The liquidation editor's payment types: each posted row written through the package, the balance
// that enables "&OK", the detail panel of each kind, the receipt-currency lock and the currency check
// of cancellation, conversion and promissory types.
#include "tests/liquidation/EditorLiquidacaoTest.h"

#include "framework/TF_DetailGrid2.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <algorithm>
#include <QLabel>
#include <QStackedWidget>

namespace {

// Adds types 3 to 10 to the base fixture's two, so each kind of payment type has a row in the
// grid. The tests type through digita, which ends in the same column exit a user causes, and read
// the result back with linhasGravadas, so the grid and the stored rows are checked separately.
class TiposBaixaLiquidacao : public EditorLiquidacao
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: types 1 and 2 are its rows, and the ones inserted here
        // continue their numbering.
        EditorLiquidacao::SetUp();
        // Besides the fixture's bank (1) and cheque (2) types, one of every other kind.
        exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, RECEBIMENTO_GRAOS) VALUES "
             "(3, 'Conversão', 'V', 1, NULL), (4, 'Promissória', 'P', 1, NULL), (5, 'Grãos', 'D', 1, 1), "
             "(6, 'Dação', 'D', 1, 0), (7, 'Retenção', 'R', 1, NULL), (8, 'Cancelamento', 'N', 1, NULL), "
             "(9, 'Compensação', 'CD', 1, NULL), (10, 'Dinheiro', 'F', 1, NULL)"_s);
        // The two totals the balance tests aim at: 1,000.00 splits into round amounts, and 30.30
        // is reached by a sum that doubles cannot hold exactly.
        titulo(41, Real, 1000);
        titulo(42, Real, 30.30);
    }
    // Looks the dataset up through editor on each call, so it follows the editor opened last. It
    // needs abre to have run, and a reference kept from it dies with editor.reset().
    Query& tipos() { return *editor->Q_Transacao_Tipo_Baixa; }
    /// Types value v in the row of type codigo and leaves the value column.
    void digita(int codigo, double v)
    {
        // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller
        // goes on with its next line.
        ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, codigo));
        tipos().Edit();
        tipos().FieldByName(u"VALOR"_s).setAsFloat(v);
        // A cheque type left with a value and no cheque asks for its first one: none is given here.
        if (tipos().FieldByName(u"TIPO"_s).AsString() == u"C" && v != 0
            && scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TRANSACAO_RECEBIMENTO WHERE ID_TRANSACAO_TIPO_BAIXA = :id"_s,
                      {{u"id"_s, idDoTipo(codigo)}})
                       .toInt()
                   == 0)
            whenModal([](QWidget* w) {
                // The detail row the window has begun is cancelled before closing, so no
                // half-filled cheque is left to be saved or asked about.
                if (auto* d = qobject_cast<TF_DetailGrid2*>(w); d && d->MainTable)
                    d->MainTable->Cancel();
                w->close();
            });
        // The answer to the cheque window is registered before this call because the window opens
        // inside it, and control does not come back here until that window has closed.
        editor->GridTiposBaixaColExit();
    }
    double idDoTipo(int codigo)
    {
        return tipos().Lookup(u"CODIGO_TIPO_BAIXA"_s, codigo, u"ID_TRANSACAO_TIPO_BAIXA"_s).toDouble();
    }
    QList<QVariantList> linhasGravadas()
    {
        // There is no filter by transaction, so a row left by an earlier editor would show up too.
        // The order by type code lets the expected lists be written in code order.
        return rows(u"SELECT CODIGO_TIPO_BAIXA, VALOR FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA ORDER BY 1"_s);
    }
};

// Checks the mapping by itself, with no fixture, editor or database: PainelDoTipo needs just the
// kind's letters and the grain flag.
TEST(PainelTipoBaixa, EachKindHasItsPanel)
{
    struct Caso
    {
        const char* tipo;
        // Matters here for "D" alone: with 1 it leads to the grain panel, with 0 to no panel.
        int graos;
        PainelTipoBaixa painel;
    };
    const Caso casos[] = {
        {"B", 0, PainelTipoBaixa::Banco},          {"C", 0, PainelTipoBaixa::Cheques},
        {"V", 0, PainelTipoBaixa::Titulos},        {"P", 0, PainelTipoBaixa::Titulos},
        {"D", 1, PainelTipoBaixa::Graos},          {"D", 0, PainelTipoBaixa::Nenhum},
        {"R", 0, PainelTipoBaixa::Retencao},       {"N", 0, PainelTipoBaixa::Cancelamento},
        {"CD", 0, PainelTipoBaixa::TitulosPagar},  {"F", 0, PainelTipoBaixa::Nenhum},
    };
    for (const Caso& c : casos) {
        // Joins letters and flag, so the two "D" cases can be told apart in a failure as D1 and
        // D0.
        SCOPED_TRACE(testing::Message() << c.tipo << c.graos);
        EXPECT_EQ(PainelDoTipo(QString::fromLatin1(c.tipo), c.graos), c.painel);
    }
}

// Uses the base fixture rather than TiposBaixaLiquidacao, so types 3 to 10 do not exist and the
// expected list holds just 1, 2 and those of 11 to 16 that pass the filters.
TEST_F(EditorLiquidacao, TheGridOffersTheReceivableTypesTheUserMayUseThatNoTitlesSpeciesExcludes)
{
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, GERAR_ESTORNO_COMISSAO) VALUES "
         "(11, 'Pagamentos', 'B', 0, NULL), (12, 'Estorno de comissão', 'B', 1, 2), (13, 'Cheque da matriz', 'C', 1, NULL), "
         "(14, 'Devoluções', 'CD', 1, NULL), (15, 'Depósito sem boleto', 'B', 1, NULL), (16, 'Depósito sem carteira', 'B', 1, 1)"_s);
    // 13 and 14 belong to another user, but 14 is the company's type for offsetting returns.
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (13, 'BETO'), (14, 'BETO')"_s);
    exec(u"UPDATE KORVA_VEN.PARAMETROS SET TIPO_BAIXA_COMPEN_DEV_RECEBER = 14"_s);
    // Title 11 is collected by boleto (species 3), which type 15 may not settle; type 16 excludes species 4.
    exec(u"UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 11"_s);
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (15, 3), (16, 4)"_s);
    // Opened after the types, users and species are written, so the editor's list is built from
    // them.
    abre({11, 12});
    QList<int> codigos;
    Query& q = *editor->Q_Transacao_Tipo_Baixa;
    for (q.First(); !q.Eof(); q.Next())
        codigos << static_cast<int>(q.FieldByName(u"CODIGO_TIPO_BAIXA"_s).AsInteger());
    // 11 falls out because RECEBER is 0, 12 because of its GERAR_ESTORNO_COMISSAO of 2, 13 because
    // it is BETO's, and 15 because title 11 has species 3. 14 stays despite belonging to BETO, and
    // 16 stays because its value of 1 is accepted and it excludes just species 4.
    EXPECT_EQ(codigos, (QList<int>{1, 2, 14, 16}));

    // Consulting the transaction lists only the types that carry a value, read-only.
    ASSERT_TRUE(q.Locate(u"CODIGO_TIPO_BAIXA"_s, 2));
    q.Edit();
    q.FieldByName(u"VALOR"_s).setAsFloat(150);
    // The cheque row asks for its first cheque; none is given.
    whenModal([](QWidget* w) {
        if (auto* d = qobject_cast<TF_DetailGrid2*>(w); d && d->MainTable)
            d->MainTable->Cancel();
        w->close();
    });
    editor->GridTiposBaixaColExit();
    TF_Liquidacao_Titulo_Detalhe consulta(janela.get());
    // The mode and the transaction id are set before FormShow, which is where this second window
    // loads its rows. It shares the transaction with the editor that is still open.
    consulta.v_consultando = true;
    consulta.v_id_transacao_liquidacao = editor->v_id_transacao_liquidacao;
    consulta.FormShow();
    Query& c = *consulta.Q_Transacao_Tipo_Baixa;
    // Four types were offered above, but only type 2 received a value, so it is the one row left
    // in consultation.
    EXPECT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.FieldByName(u"CODIGO_TIPO_BAIXA"_s).AsInteger(), 2);
    EXPECT_TRUE(consulta.GridTiposBaixa->ReadOnly());
    EXPECT_FALSE(consulta.B_OK->isEnabled());
}

TEST_F(TiposBaixaLiquidacao, TheCurrentRowShowsItsKindsPanel)
{
    abre({11});
    // Built after abre because it stores pointers to the pages of that particular editor. Types 3
    // and 4 share the conversion page, and 6 and 10 share the page without detail.
    const std::pair<int, QWidget*> paginas[] = {
        {1, editor->grpRecebimentoBanco}, {2, editor->grpCheques},   {3, editor->grpTitulosConversao},
        {4, editor->grpTitulosConversao}, {5, editor->grpGraos},     {6, editor->pgSemDetalhe},
        {7, editor->grpRetencao},         {8, editor->grpObservacoes}, {9, editor->grpTitulosPagar},
        {10, editor->pgSemDetalhe},
    };
    for (const auto& [codigo, pagina] : paginas) {
        SCOPED_TRACE(codigo);
        // Moving the current row is all the test does: the page has to follow the scroll by
        // itself, without an edit or an exit from the grid.
        ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, codigo));
        EXPECT_EQ(editor->PaginasTipoBaixa->currentWidget(), pagina);
    }
    // The loop ended on type 10, so this reads the caption of a page that is no longer showing.
    // The surrounding spaces and the "&" of the shortcut letter are part of the text.
    EXPECT_EQ(editor->grpRecebimentoBanco->title(), u" De&talhes Recebimento Banco "_s);
}

TEST_F(TiposBaixaLiquidacao, OkFollowsTheBalanceToTheCent)
{
    struct Caso
    {
        const char* nome;
        QList<int> titulos;
        // Typed in turn into type 1 (bank) and type 2 (cheque); the case's title has to be covered
        // by the two together.
        double banco, cheque;
        bool ok;
    };
    // Each accepted sum has a twin one cent short. An exact comparison of doubles would refuse
    // 10.10 + 20.20, and a tolerance of a whole cent would accept 30.29, so the balance has to be
    // compared in rounded cents or with a margin below one.
    const Caso casos[] = {
        {"600.00 + 400.00 against 1,000.00", {41}, 600.00, 400.00, true},
        {"600.00 + 399.99 against 1,000.00", {41}, 600.00, 399.99, false},
        // 10.10 + 20.20 is 30.299999999999997 in doubles.
        {"10.10 + 20.20 against 30.30", {42}, 10.10, 20.20, true},
        {"10.10 + 20.19 against 30.30", {42}, 10.10, 20.19, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(c.titulos);
        EXPECT_FALSE(editor->B_OK->isEnabled());
        digita(1, c.banco);
        // The bank value alone is a partial payment in all four cases, so "&OK" must still be off
        // here.
        EXPECT_FALSE(editor->B_OK->isEnabled());
        // digita cancels the cheque window, so no cheque exists when the balance is met: what
        // counts is the value typed in the type's row, not the cheques listed under it.
        digita(2, c.cheque);
        EXPECT_EQ(editor->B_OK->isEnabled(), c.ok);
        // Closes before destroying, so the form's own closing runs, and the next case opens a new
        // editor with no values typed.
        editor->close();
        editor.reset();
    }
}

TEST_F(TiposBaixaLiquidacao, AClearedTypeLeavesWithItsItemsAndReturnsUnderANewId)
{
    abre({41});
    digita(1, 250);
    // Kept to compare with the id the same type gets when it is filled in again further down.
    const double primeiro = idDoTipo(1);
    EXPECT_GT(primeiro, 0);
    EXPECT_EQ(linhasGravadas(), (QList<QVariantList>{{1, 250.0}}));
    // A bank value brings one receipt item along with its row, without the test entering any.
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s), 1);
    EXPECT_EQ(editor->lblTotalTiposBaixa->text(), u"250,00"_s);

    // Zero means removal: the package row and its receipt item both go, and the grid row stays
    // with a null id.
    digita(1, 0);
    EXPECT_EQ(idDoTipo(1), 0);
    EXPECT_TRUE(linhasGravadas().isEmpty());
    EXPECT_EQ(rowCount(u"KORVA_FIN.TRANSACAO_RECEBIMENTO"_s), 0);
    EXPECT_EQ(editor->lblTotalTiposBaixa->text(), u"0,00"_s);
    EXPECT_TRUE(editor->Q_Transacao_Recebimento_Titulo->IsEmpty());
    EXPECT_FALSE(editor->b_conta_recebimento->isEnabled()) << "the empty panel is locked";

    digita(1, 300);
    // Strictly greater, so the id is a new one: the row removed in between is not revived under
    // its old key.
    EXPECT_GT(idDoTipo(1), primeiro);
    EXPECT_EQ(linhasGravadas(), (QList<QVariantList>{{1, 300.0}}));
}

TEST_F(TiposBaixaLiquidacao, TheReceiptCurrencyIsLockedWhileAValueIsSpread)
{
    abre({41});
    EXPECT_TRUE(editor->dbMoeda->isEnabled());
    // Type 2 is enough to lock the field; the lock depends on a value being spread, not on the
    // titles being covered.
    digita(2, 100);
    EXPECT_FALSE(editor->dbMoeda->isEnabled());
    EXPECT_FALSE(editor->b_moeda->isEnabled());
    // Edited by hand instead of through digita, because the value must still be unposted when the
    // whole grid is left.
    tipos().Edit();
    tipos().FieldByName(u"VALOR"_s).setAsFloat(0);
    // Leaving the grid has to post the pending zero just as leaving the column does; otherwise the
    // 100 would still count and the currency would stay locked.
    editor->GridTiposBaixaExit();
    EXPECT_TRUE(editor->dbMoeda->isEnabled());
    EXPECT_TRUE(editor->b_moeda->isEnabled());
}

TEST_F(TiposBaixaLiquidacao, CancellationConversionAndPromissoryNeedTheTitlesCurrency)
{
    const QString mensagem = u"Atenção! A moeda do cancelamento deve ser igual a moeda do(s) título(s) selecionado(s)!"_s;
    struct Caso
    {
        int codigo;
        // The configured foreign currency, given to configura before the editor opens; 0 stands
        // for none.
        int estrangeira;
        bool recusado;
    };
    // A dollar title received in reais; with no foreign currency configured anything goes.
    const Caso casos[] = {{8, Dolar, true}, {3, Dolar, true}, {4, Dolar, true}, {4, 0, false}, {1, Dolar, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.codigo << " " << c.estrangeira);
        configura(c.estrangeira, 0, 0);
        abre({11, 21}, Real);
        ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, c.codigo));
        tipos().Edit();
        tipos().FieldByName(u"VALOR"_s).setAsFloat(50);
        if (c.recusado) {
            // Queued before the Post because the message appears inside it and needs its answer
            // there.
            dialogs->queue(DialogButton::Ok);
            // SilentAbort follows a message already shown, so the refusal is told to the user
            // once.
            EXPECT_THROW(tipos().Post(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), mensagem);
            // The refusal also takes the typed 50 back to 0, so the row does not keep an amount
            // that would enter the balance.
            EXPECT_EQ(tipos().FieldByName(u"VALOR"_s).AsFloat(), 0);
            EXPECT_TRUE(linhasGravadas().isEmpty());
            // The refused row is still being edited; dropping the edit lets the editor close
            // without posting it again.
            tipos().Cancel();
        } else {
            EXPECT_NO_THROW(tipos().Post());
            EXPECT_EQ(linhasGravadas(), (QList<QVariantList>{{c.codigo, 50.0}}));
        }
        // The case with type 1 comes after an accepted type 4 and expects just its own row in the
        // table, so closing an editor has to clear away what its unfinished transaction wrote.
        editor->close();
        editor.reset();
    }
}

TEST_F(TiposBaixaLiquidacao, RetentionDetailsReachThePackageAndAnEmptyDateStaysEmpty)
{
    abre({41});
    ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, 7));
    tipos().Edit();
    tipos().FieldByName(u"VALOR"_s).setAsFloat(80);
    // The voucher and the invoice number are set in the same edit as the value, so one post has to
    // carry all three to the package.
    tipos().FieldByName(u"NUMERO_COMPROVANTE_RETENCAO"_s).setAsString(u"CR-77"_s);
    tipos().FieldByName(u"NUMERO_FATURA"_s).setAsString(u"F-9"_s);
    editor->GridTiposBaixaColExit();
    // QVariant() matches a null column, so a payment date sent as zero or as some default day
    // would fail here.
    EXPECT_EQ(rows(u"SELECT NUMERO_COMPROVANTE_RETENCAO, DATA_PAGAMENTO, NUMERO_FATURA FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA"_s),
              (QList<QVariantList>{{u"CR-77"_s, QVariant(), u"F-9"_s}}));
    EXPECT_TRUE(editor->dbComprovanteRetencao->isEnabled() && !editor->dbComprovanteRetencao->isReadOnly());
}

TEST_F(TiposBaixaLiquidacao, APackageRefusalKeepsTheRowInEditWithItsValue)
{
    abre({41});
    // A row sent successfully beforehand, to show later that the refusal of another row leaves it
    // alone.
    digita(2, 100);
    // Another session gave the bank type a row meanwhile: the package keeps one row per type.
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, VALOR) "
         "VALUES (900, :id, 1, 5)"_s,
         {{u"id"_s, editor->v_id_transacao_liquidacao}});
    // The editor still has no id for the bank type, so its post asks for a new row and collides
    // with row 900.
    ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, 1));
    tipos().Edit();
    tipos().FieldByName(u"VALOR"_s).setAsFloat(250);
    // The failure comes from the database rather than from a check of the editor, so the type of
    // the exception is left open.
    EXPECT_ANY_THROW(tipos().Post());
    EXPECT_EQ(tipos().State(), DataSetState::dsEdit);
    EXPECT_EQ(tipos().FieldByName(u"VALOR"_s).AsFloat(), 250);
    // The id stays null, so the row still counts as not sent and a later attempt would again ask
    // for a new one.
    EXPECT_TRUE(tipos().FieldByName(u"ID_TRANSACAO_TIPO_BAIXA"_s).IsNull());
    // The 5.0 is the other session's row; the 250 typed here did not overwrite it.
    EXPECT_EQ(linhasGravadas(), (QList<QVariantList>{{1, 5.0}, {2, 100.0}})) << "the cheque row sent before stays";
    tipos().Cancel();
}

// Money comes in by every type: a negative value would let a larger amount on another type balance
// the titles, and the posting would book money going out.
TEST_F(TiposBaixaLiquidacao, ANegativeValueIsRefusedAndNothingIsSent)
{
    abre({41});
    ASSERT_TRUE(tipos().Locate(u"CODIGO_TIPO_BAIXA"_s, 1));
    tipos().Edit();
    tipos().FieldByName(u"VALOR"_s).setAsFloat(-100);
    dialogs->queue(DialogButton::Ok);
    // Refused before anything goes to the package. The row stays in edit, so the value can be
    // corrected in place.
    EXPECT_THROW(tipos().Post(), SilentAbort);
    EXPECT_EQ(dialogs->shownTexts().last(), u"O valor do tipo de baixa não pode ser negativo!"_s);
    EXPECT_EQ(tipos().State(), DataSetState::dsEdit);
    EXPECT_TRUE(linhasGravadas().isEmpty());
    tipos().Cancel();
}

} // namespace

TEST_F(TiposBaixaLiquidacao, AColumnTitleSortsTheGridAndASecondClickReversesIt)
{
    abre({41, 42});
    // Reads a column from the first row to the last in the dataset's present order. It moves the
    // cursor, so the current row is lost.
    auto ordem = [](DataSet& ds, const QString& campo) {
        QStringList valores;
        ds.First();
        for (; !ds.Eof(); ds.Next())
            valores << ds.FieldByName(campo).AsString();
        return valores;
    };
    // Finds the column by field name, so the test does not depend on its position. A name that no
    // column has emits nothing.
    auto clica = [](DBGrid* grid, const QString& campo) {
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Columns(c).FieldName() == campo)
                emit grid->TitleClick(&grid->Columns(c));
    };
    // The payment types come from a union; its order is replaced, its conditions and values stay.
    clica(editor->GridTiposBaixa, u"DESCRICAO"_s);
    QStringList descricoes = ordem(tipos(), u"DESCRICAO"_s);
    // Two types from the base fixture and eight from this one: sorting must not lose or repeat a
    // row.
    ASSERT_EQ(descricoes.size(), 10);
    QStringList esperadas = descricoes;
    // std::sort compares the texts by character code, without language rules, and the query's
    // order has to agree with that for these names.
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(descricoes, esperadas);
    clica(editor->GridTiposBaixa, u"DESCRICAO"_s);
    std::reverse(esperadas.begin(), esperadas.end());
    EXPECT_EQ(ordem(tipos(), u"DESCRICAO"_s), esperadas);
    // The titles' grid the same way, by value.
    DataSet& titulos = *editor->GridTitulos->DataSource()->DataSet();
    clica(editor->GridTitulos, u"VALOR_LIQUIDO"_s);
    // The first click sorts upwards and the second turns the order round, so the larger title
    // comes first.
    clica(editor->GridTitulos, u"VALOR_LIQUIDO"_s);
    const QStringList valores = ordem(titulos, u"VALOR_LIQUIDO"_s);
    ASSERT_EQ(valores.size(), 2);
    // Compared as numbers because as text "1000" would sort before "30.3".
    EXPECT_GT(valores[0].toDouble(), valores[1].toDouble());
}

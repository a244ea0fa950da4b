/*
 * Types payment modalities into the payables window, sends each one to a remittance generator and
 * prints the resulting bank records. The entry function prepares the bank register and the shared
 * bill gBoleto, then takes the table kLinhas row by row. For a row, preparaLinha inserts the
 * title, has the window filled and saved, and adds the payment; the generator then writes a file,
 * which is read back to find the row's records. A failing step throws through falha, and
 * executaLinha turns that into a message and false, so the following rows still run. gBoleto must
 * be filled before a boleto row is typed.
 */
#include "hostsim/DemoModalidades.h"

#include "boleto/kqCobranca.h"
#include "framework/text/BarCode.h"
#include "framework/text/CheckDigits.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/RemessaCommand.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/AbaRegional.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TabSheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextStream>

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace {

using DemoApoio::digita;
using Janela = TF_Titulo_Pagar_Detalhe_Modalidade;

// The text is stored as UTF-8 and the handlers read it back with fromUtf8, so accents survive the
// trip through std::exception.
[[noreturn]] void falha(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

// Setting the text from code involves no typing and no loss of focus, so UpdateRecord is called to
// pass it on to the record.
void digitaMemo(DBMemo* e, const QString& texto)
{
    e->setPlainText(texto);
    e->UpdateRecord();
}

/// Picks the combo item by its caption, as the clerk picks it.
void escolhe(QComboBox* c, const QString& legenda)
{
    const int i = c->findText(legenda);
    if (i < 0)
        falha(QStringLiteral("item \"%1\" fora da lista").arg(legenda));
    c->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted here for the handlers that listen to it.
    emit c->activated(i);
}

// Works by caption, so a reordered group still gets the right option. The caption's index in Items
// is used for Buttons too, which relies on both having the same order. A null group counts as
// option not found.
void clica(RadioGroupBase* g, const QString& legenda)
{
    const int i = g ? int(g->Items().indexOf(legenda)) : -1;
    if (i < 0)
        falha(QStringLiteral("opção \"%1\" não encontrada").arg(legenda));
    g->Buttons(i)->click();
}

// Finds a control by the column it is bound to, searching all levels below onde and taking the
// first match. Pass the narrowest panel: several tabs and panels bind the same column, such as
// TIPO_PESSOA_FAVORECIDO, and a wider search could return another one's control.
template <class Controle>
Controle* controleDe(QWidget* onde, const char* coluna)
{
    for (Controle* c : onde->findChildren<Controle*>())
        if (c->DataField() == QLatin1String(coluna))
            return c;
    falha(QStringLiteral("campo %1 não encontrado").arg(QLatin1String(coluna)));
}

// Gives the paying bank's CNAB 240 tab. It requires the tab to be visible, so a bank code that did
// not bring its tab up stops the row here instead of filling controls the clerk would not see.
Janela::Membro240& membro(Janela& janela)
{
    Janela::Membro240* m = janela.membro240();
    if (!m || !m->aba->TabVisible())
        falha(QStringLiteral("a aba do banco pagador não apareceu"));
    return *m;
}

Field& coluna(Query* m, const char* nome)
{
    return m->FieldByName(QLatin1String(nome));
}

/// The bill every bar-code row pays: a Sicoob boleto of 1.234,56 due with the title, and the bar-code
/// type the bank register copied to bank 756.
struct Boleto
{
    QString codigo;
    qint64 tipo = 0;
};
// Shared because the typing functions in kLinhas have one fixed signature with no room for the
// bill.
Boleto gBoleto;

QString boletoSicoob(sqlite3* db)
{
    const QDate vencimento = QDate::currentDate().addDays(3);
    // Builds the 44 positions: bank 756, currency 9 and a place for the check digit (5), due
    // factor (4), amount in cents (10, 0000123456 for 1.234,56) and free field (25). The '0' at
    // index 4 is the placeholder; the digit is computed from the whole string and then written
    // over it.
    QString c = QStringLiteral("75690") + FatorDeVencimento(QDateTime(vencimento, QTime(0, 0)))
                + QStringLiteral("0000123456") + QStringLiteral("1304001001234500000123001");
    c[4] = QChar(u'0' + DigitoCodigoBarras(c));
    // In SQLite the schema prefix is part of the table's name, hence the quotes around both. MIN
    // gives one row even when nothing matches, with a null in it, so the null test is the one that
    // catches a bank without a type.
    Statement tipo(db, QStringLiteral(R"(SELECT MIN(ID_TIPO_CODBAR) FROM "KORVA_FIN.TIPO_CODBAR" WHERE CODIGO_BANCO = 756)"));
    if (!tipo.step() || tipo.value(0).isNull())
        falha(QStringLiteral("o banco 756 não tem tipo de código de barras no cadastro de bancos"));
    gBoleto.tipo = tipo.value(0).toLongLong();
    return c;
}

void creditoItau(Janela& janela, Query* m)
{
    Janela::Membro240& b = membro(janela);
    escolhe(b.formaLancamento, QString::fromUtf8("CRÉDITO EM CONTA CORRENTE NO ITAÚ"));
    digita(controleDe<DBEdit>(b.credito, "CODIGO_BANCO_FORNECEDOR"), QStringLiteral("341"));
    digita(b.agencia, QStringLiteral("1500"));
    digita(b.digitoAgencia, QStringLiteral("2"));
    digita(b.conta, QStringLiteral("77001"));
    digita(b.digitoConta, QStringLiteral("5"));
    digita(b.nomeFavorecido, QString::fromUtf8("Transportes Serra Gaúcha Ltda"));
    clica(controleDe<DBRadioGroup>(b.pnlFavorecido, "TIPO_PESSOA_FAVORECIDO"), QString::fromUtf8("Jurídica"));
    digita(b.cnpjFavorecido, QStringLiteral("11444777000161"));
    clica(b.finalidadeCredito, QStringLiteral("Fornecedores"));
    // Reads the record back: clicking "Fornecedores" must have stored 20. An option list whose
    // captions and values no longer agree stops the row before a file is written.
    if (coluna(m, "FINALIDADE_DOC").AsString() != u"20")
        falha(QStringLiteral("o tipo de serviço não ficou 20"));
}

// The bill's bank and bar-code type go in first, each followed by its exit handler, because the
// code is split by the type's field map. The text set is the 44-digit bar code, not the 47-digit
// typable line.
void boletoItau(Janela& janela, Query* m)
{
    Janela::Membro240& b = membro(janela);
    escolhe(b.formaLancamento, QString::fromUtf8("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS"));
    // The favoured party comes from the title; the supplier is a company.
    clica(controleDe<DBRadioGroup>(b.pnlFavorecido, "TIPO_PESSOA_FAVORECIDO"), QString::fromUtf8("Jurídica"));
    digita(b.bancoTitulo, QStringLiteral("756"));
    janela.BancoTituloExit(b);
    digita(b.tipoCodBar, QString::number(gBoleto.tipo));
    janela.TipoCodBarExit(b);
    b.leiaute->setItemIndex(0);
    b.codBar->setText(gBoleto.codigo);
    janela.CodBarExit(b);
    emit b.codBar->returnPressed(); // Enter splits a bar code by the type's field map
    // The free field is the last 25 digits of the bar code, so a value in it shows that the split
    // reached the record.
    if (coluna(m, "CAMPO_LIVRE").AsString().isEmpty())
        falha(QStringLiteral("o código de barras não foi dividido"));
}

// A tax row names a taxpayer instead of a favoured party: its fields are looked up by column
// inside the tax panel, and pnlFavorecido is not used.
void darfBrasil(Janela& janela, Query*)
{
    Janela::Membro240& b = membro(janela);
    escolhe(b.formaLancamento, QStringLiteral("Tributo - DARF Normal"));
    clica(b.contribuinteTributo, QStringLiteral("CNPJ"));
    digita(controleDe<DBEdit>(b.tributo, "CODIGO_RECEITA_TRIBUTO"), QStringLiteral("5952"));
    // The DARF of the company's branch.
    digita(controleDe<DBEdit>(b.tributo, "ID_CONTRIBUINTE"), QStringLiteral("11.222.333/0002-62"));
    digita(controleDe<DBEdit>(b.tributo, "NOME_CONTRIBUINTE"), QString::fromUtf8("Frigorífico Modelo Ltda - Filial"));
    digita(controleDe<DBEdit>(b.tributo, "EXERCICIO"), QStringLiteral("31012025"));
}

/// A water bill of 1.234,56 due with the title, its typable line in four blocks (segment 8, amount in
/// reais, modulo 10).
QStringList blocosConta()
{
    // These are 43 digits: 3 for the prefix, 11 for the amount in cents, 4 fixed, 8 for the due
    // date and 17 of filler. The general check digit is still missing.
    const QString semDigito = QStringLiteral("826") + QStringLiteral("00000123456") + QStringLiteral("0101")
                              + QDate::currentDate().addDays(3).toString(QStringLiteral("yyyyMMdd"))
                              + QStringLiteral("77777777777777777");
    // The general digit is computed over the other 43 and inserted as the fourth, giving 44. Cut
    // in elevens, the first block is 826, that digit and 0000012; the second starts with 3456, the
    // rest of the amount. Each block then gets its own modulo 10 digit and has 12.
    const QString codigo = semDigito.left(3) + QString::number(DigitoModulo(semDigito, 10)) + semDigito.mid(3);
    QStringList blocos;
    for (int b = 0; b < 4; ++b)
        blocos << codigo.mid(b * 11, 11) + QString::number(DigitoModulo(codigo.mid(b * 11, 11), 10));
    return blocos;
}

void contaSantander(Janela& janela, Query*)
{
    Janela::Membro240& b = membro(janela);
    escolhe(b.formaLancamento, QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
    // The index is set from code and the layout change is then requested by hand with "L", before
    // the four block fields are typed into.
    janela.rgTipoLayoutSantanderCtaTriComCodigoBarra->setItemIndex(1);
    janela.AjustaLeiauteContasTributos(QStringLiteral("L"));
    const QStringList blocos = blocosConta();
    for (int i = 0; i < 4; ++i) {
        digita(janela.edtLinDigSantanderCtaTriComCodigoBarra[size_t(i)], blocos[i]);
        // The exit handler runs after each block, as when the clerk tabs from one to the next.
        janela.LinDigContasTributosExit(janela.edtLinDigSantanderCtaTriComCodigoBarra[size_t(i)]);
    }
    // The same day the bill carries in its digits and the title has as due date; change the three
    // together.
    digita(controleDe<DBDateEdit>(janela.TabContasTributosComCodigoBarrasSantander, "DATA_PAGAMENTO_BOLETO"),
           QDate::currentDate().addDays(3).toString(QStringLiteral("dd/MM/yyyy")));
    digita(b.nomeFavorecido, QStringLiteral("Águas do Oeste"));
}

// The key is the favoured party's own CNPJ, so the key type is picked to match before the key is
// typed. TIPO_CONTA and FINALIDADE_DOC are searched inside the Pix panel because the credit panel
// also writes FINALIDADE_DOC.
void pixBradesco(Janela& janela, Query*)
{
    Janela::Membro240& b = membro(janela);
    escolhe(b.formaLancamento, QStringLiteral("Pix Transferência"));
    digita(b.nomeFavorecido, QString::fromUtf8("Transportes Serra Gaúcha Ltda"));
    clica(controleDe<DBRadioGroup>(b.pnlFavorecido, "TIPO_PESSOA_FAVORECIDO"), QString::fromUtf8("Jurídica"));
    digita(b.cnpjFavorecido, QStringLiteral("11444777000161"));
    clica(janela.cxDBRG_tipo_chave_pix, QStringLiteral("CPF/CNPJ"));
    digitaMemo(janela.DBM_chave_pix, QStringLiteral("11444777000161"));
    janela.DBM_chave_pixExit();
    clica(controleDe<DBRadioGroup>(b.pix, "TIPO_CONTA"), QStringLiteral("Conta Corrente"));
    clica(controleDe<DBRadioGroup>(b.pix, "FINALIDADE_DOC"), QStringLiteral("Pagamento a Fornecedores"));
}

// PAGFOR has its own tab with its own controls, so membro is not used. The tab shows while bank
// 237's register has the PAGFOR layout, which is why this row borrows none. The account is the one
// creditoItau types: bank 341, agency 1500-2, account 77001-5.
void docPagfor(Janela& janela, Query*)
{
    if (!janela.TabBradesco->TabVisible())
        falha(QStringLiteral("a aba PAGFOR não apareceu"));
    escolhe(janela.DBComboBox1, QStringLiteral("DOC - Documento Ordem de Crédito"));
    janela.AdrockRadioGroup3Exit();
    digita(janela.DBEdit26, QStringLiteral("341"));
    digita(janela.DBEdit27, QStringLiteral("1500"));
    digita(janela.DBEdit29, QStringLiteral("2"));
    digita(janela.DBEdit28, QStringLiteral("77001"));
    digita(janela.DBEdit30, QStringLiteral("5"));
    // These two options are picked by position, not by caption, so inserting an item before them
    // changes what is chosen.
    janela.rgTipoDocTed->Buttons(0)->click();
    janela.rgFinalidadeDoc->Buttons(6)->click();
    digita(janela.DBEdit32, QString::fromUtf8("Transportes Serra Gaúcha Ltda"));
    digita(janela.DBEdit33, QStringLiteral("11444777000161"));
    clica(janela.AdrockDBRadioGroup2, QString::fromUtf8("Jurídica"));
}

// Common start of the regional tabs: the tab must have come up for the paying bank before the
// payment form is picked from its list.
void escolheRegional(Janela& janela, AbaRegional& a, const QString& forma)
{
    a.modalidade->setFocus();
    if (!a.aba->TabVisible())
        falha(QStringLiteral("a aba do banco pagador não apareceu"));
    escolhe(a.modalidade, forma);
    (void)janela;
}

// The window accepts and saves this row like the others; the refusal expected in kLinhas comes
// later, from the generator.
void pixBanrisul(Janela& janela, Query*)
{
    AbaRegional& a = janela.abaBanrisul;
    escolheRegional(janela, a, QStringLiteral("Transferências via PIX"));
    digita(a.razaoSocial, QString::fromUtf8("Armazéns Gerais do Planalto Ltda"));
    clica(controleDe<DBRadioGroup>(a.aba, "TIPO_PESSOA_FAVORECIDO"), QString::fromUtf8("Jurídica"));
    digita(controleDe<DBEdit>(a.aba, "CNPJ_CPF_FAVORECIDO"), QStringLiteral("11444777000161"));
    clica(janela.ckb_Banrisul_tipo_chave_pix, QStringLiteral("CPF/CNPJ"));
    janela.edt_Banrisul_chave_pix->setFocus();
    digitaMemo(janela.edt_Banrisul_chave_pix, QStringLiteral("11444777000161"));
    clica(janela.ckb_Banrisul_tipo_conta_pix, QStringLiteral("Conta Corrente"));
}

// Same order as boletoItau, through the regional tab's handlers. The bill's bank is 756, the
// paying bank itself, hence the form for the bank's own titles.
void boletoSicoob(Janela& janela, Query* m)
{
    AbaRegional& a = janela.abaSicoob;
    escolheRegional(janela, a, QString::fromUtf8("Liquidação de Títulos do próprio Banco"));
    clica(controleDe<DBRadioGroup>(a.aba, "TIPO_PESSOA_FAVORECIDO"), QString::fromUtf8("Jurídica"));
    digita(a.bancoTitulo, QStringLiteral("756"));
    janela.BancoFornecedorTTExit(a);
    digita(a.tipoCodBar, QString::number(gBoleto.tipo));
    janela.TipoCodBarraTTExit(a);
    a.leiaute->setItemIndex(0);
    a.codBarra->setText(gBoleto.codigo);
    janela.CodBarraTTExit(a);
    emit a.codBarra->returnPressed();
    if (coluna(m, "CAMPO_LIVRE").AsString().isEmpty())
        falha(QStringLiteral("o código de barras não foi dividido"));
}

/// One demo row: a payable title, the modality typed into its paying bank's tab, the payment of that
/// bank's account and the remittance written by the bank's generator.
struct Linha
{
    // Key of the title and also of its payment, so it must be free in both tables. The item's key
    // is ten times it plus one: 9801 gives 98011.
    int titulo;
    const char* numero;
    int banco;
    int conta;
    const char* gerador;
    const char* forma; // what the output calls the row
    // Called with the paying bank already typed and its exit handler run; throws when a control or
    // option is missing.
    void (*digitaLinha)(Janela&, Query*);
    const char* registros; // the CNAB 240 segments that carry the row; empty: the 500-position record
    const char* leiautePagfor = nullptr; // bank 237's layout while the row is typed and sent, when not its own
    void (*resumo)(const QByteArray&, QTextStream&) = nullptr; // the carrying record's fields, named
    const char* recusa = nullptr; // the inconsistency the generator answers with, when it refuses the row
};

void resumoCreditoItau(const QByteArray& a, QTextStream& out)
{
    // Offsets count from zero, so mid(20, 3) is columns 21 to 23 of the record. The amount is in
    // cents without a separator: 1.234,56 reads 000000000123456.
    out << "  Segmento A: banco " << a.mid(20, 3) << ", agência " << a.mid(24, 4) << ", conta " << a.mid(36, 5) << "-"
        << a.mid(42, 1) << ", favorecido \"" << a.mid(43, 30).trimmed() << "\", valor " << a.mid(119, 15) << Qt::endl;
}

// In registros each letter is an accepted segment, so "AB" takes either. The first row's title
// doubles as the mark that the demo has run, so keep its number in step with the test in
// executaModalidadesDemo.
const Linha kLinhas[] = {
    {9951, "MOD-ITAU", 341, 31, "itau", "Itaú \"01\" crédito em conta", creditoItau, "A", nullptr, resumoCreditoItau},
    {9801, "MOD-9801", 341, 31, "itau", "Itaú \"31\" boleto de outro banco", boletoItau, "J"},
    {9802, "MOD-9802", 1, 40, "brasil", "Banco do Brasil \"16\" DARF", darfBrasil, "N"},
    {9803, "MOD-9803", 33, 45, "santander", "Santander \"11\" conta por blocos", contaSantander, "O"},
    {9804, "MOD-9804", 237, 30, "bradescocnab240", "Bradesco CNAB 240 \"45\" PIX", pixBradesco, "AB", "CNAB 240"},
    {9805, "MOD-9805", 237, 50, "bradesco", "Bradesco PAGFOR \"03\" DOC", docPagfor, ""},
    // The generic CNAB 240 file has no PIX detail: the Banrisul tab offers "45", its file refuses it.
    {9806, "MOD-9806", 41, 31, "cnab240", "Banrisul \"45\" PIX", pixBanrisul, "AB", nullptr, nullptr,
     "Modalidade de pagamento 45 não é gerada no arquivo CNAB 240!"},
    {9807, "MOD-9807", 756, 31, "cnab240", "Sicoob \"30\" boleto do próprio banco", boletoSicoob, "J"},
};

/// Sets bank 237's layout; returns the one it had.
QVariant leiaute237(sqlite3* db, const QVariant& leiaute)
{
    // The old value is read before the UPDATE replaces it. The caller keeps what is returned and
    // passes it to this same function to put the layout back.
    Statement antes(db, QStringLiteral(R"(SELECT LEIAUTE_PAGFOR FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 237)"));
    const QVariant tinha = antes.step() ? antes.value(0) : QVariant();
    Statement s(db, QStringLiteral(R"(UPDATE "KORVA_FIN.BANCO" SET LEIAUTE_PAGFOR = :L WHERE CODIGO_BANCO = 237)"));
    s.bind(QStringLiteral("L"), leiaute);
    s.step();
    return tinha;
}

/// The clerk opens the title's modalities, adds a row, types the paying bank and the row; the window with
/// the bank's tab is drawn, then the row is saved.
qint64 digitaLinha(const Linha& l, const QString& png)
{
    TF_Titulo_Pagar registro;
    F_Titulo_Pagar = &registro;
    registro.FormShow();
    Query* titulo = registro.Q_TituloPagar;
    if (!titulo->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), l.titulo))
        falha(QStringLiteral("título %1 fora da pesquisa do cadastro").arg(QLatin1String(l.numero)));
    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    detalhe->MainTable = titulo;
    ModalidadeTitulo::Abre(*detalhe);
    Query* m = detalhe->Q_Titulo_Modalidade;
    Janela& janela = Janela::instancia();
    // The modality dataset goes into insert state before anything is typed, so that the controls
    // fill a new row.
    m->Insert();
    janela.MainTable = m;
    // The window appears off screen as the clerk opens it: its show handler runs then.
    janela.setAttribute(Qt::WA_DontShowOnScreen);
    janela.show();
    QApplication::processEvents();
    digita(janela.DBEdit2, QString::number(l.banco));
    // Leaving the bank field is what brings up that bank's tab, so this must come before the row's
    // own typing function, which expects the tab to be visible.
    janela.DBEdit2Exit();
    l.digitaLinha(janela, m);
    QApplication::processEvents();
    // Drawn before the save, so the image shows the row as typed. A failed image is reported only
    // after the window has saved and been hidden.
    const bool desenhada = janela.grab().save(png);
    janela.B_GravaClick();
    janela.hide();
    if (!desenhada)
        falha(QStringLiteral("imagem não gravada: ") + png);
    // A save that was turned down leaves the dataset in insert state; there is then no row whose
    // key could be read.
    if (m->State() == dsInsert)
        falha(QStringLiteral("a modalidade não foi gravada"));
    const qint64 id = coluna(m, "ID_TITULO_PAGAR_MODALIDADE").AsInteger();
    F_Titulo_Pagar = nullptr;
    return id;
}

/// The title, the row typed into the window, and the payment of the bank's account with the title's item.
qint64 preparaLinha(sqlite3* db, const Linha& l, const QString& png, QTextStream& out)
{
    // The amount and the due date, today plus three days, must agree with boletoSicoob and
    // blocosConta, which write both into their bar codes. Dates are stored as Julian day numbers.
    Statement t(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIN.TITULO_PAGAR" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
            NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,
            DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM, SITUACAO_APROVACAO, USUARIO_CRIACAO)
        VALUES (:T, 1, 1, :N, 500, 1, 1, julianday(date('now', 'localtime', '-5 days')),
                julianday(date('now', 'localtime', '+3 days')), julianday(date('now', 'localtime', '+3 days')),
                1234.56, 'D', 'N', 'KORVA'))"));
    t.bind(QStringLiteral("T"), l.titulo);
    t.bind(QStringLiteral("N"), QString::fromLatin1(l.numero));
    t.step();
    qint64 id = 0;
    TDataModule_Library modulo;
    modulo.Database1.AdoptHandle(db);
    // The window works through the global data module, so a local one takes over the demo's
    // connection for as long as the typing lasts.
    setDataModule_Library(&modulo);
    try {
        ScriptedDialogs dialogos;
        ParamList empresa;
        // The session's company is set before the window opens; 1 is the company the title was
        // inserted with.
        empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
        modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
        id = digitaLinha(l, png);
        for (const QString& aviso : dialogos.shownTexts())
            out << "    [Aviso] " << aviso << Qt::endl;
    } catch (...) {
        // modulo is about to be destroyed and the connection belongs to the caller, so the global
        // is cleared and the handle given back before the error goes on.
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
        throw;
    }
    setDataModule_Library(nullptr);
    modulo.Database1.ReleaseHandle();
    // The host's payment screen: a payment of the bank's account with the title's item.
    Statement p(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIN.PAGAMENTO_ELETRONICO" (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE,
            DATA_PAGAMENTO, NUMERO_PAGAMENTO, TIPO, SITUACAO, REMESSA_PIX)
        VALUES (:P, 1, :C, julianday(date('now', 'localtime', '+3 days')), :P, 'E', 'A', 0))"));
    // One binding fills both the payment's key and its number, since :P appears twice in the
    // statement.
    p.bind(QStringLiteral("P"), l.titulo);
    p.bind(QStringLiteral("C"), l.conta);
    p.step();
    Statement i(db, QStringLiteral(R"(
        INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,
            SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) VALUES (:P * 10 + 1, :P, :P, :ID))"));
    i.bind(QStringLiteral("P"), l.titulo);
    i.bind(QStringLiteral("ID"), id);
    i.step();
    return id;
}

/// The records of the newest file in pasta that carry the row: the named CNAB 240 segments, or the
/// 500-position transaction record.
QList<QByteArray> registrosDaLinha(const QString& pasta, const char* segmentos)
{
    // QDir::Time sorts newest first, so the first entry is the file the generator has just
    // written.
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files, QDir::Time);
    QList<QByteArray> r;
    if (arquivos.isEmpty())
        return r;
    QFile f(arquivos.first().filePath());
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (QByteArray linha : f.readAll().split('\n')) {
        // The carriage return has to go first, because the tests below compare the exact record
        // length, 240 or 500.
        while (linha.endsWith('\r'))
            linha.chop(1);
        // The optional J-52 record (payer and beneficiary) does not carry the bill.
        const bool cnab = linha.size() == 240 && linha.at(7) == '3' && std::strchr(segmentos, linha.at(13))
                          && !(linha.at(13) == 'J' && linha.mid(17, 2) == "52");
        const bool pagfor = !*segmentos && linha.size() == 500 && linha.at(0) == '1';
        if (cnab || pagfor)
            r << linha;
    }
    return r;
}

/// A row its generator refuses: the run is cancelled with the expected inconsistency. This generator never
/// empties the log, and a row left there would stop every later run: the demo takes its own row out.
bool recusada(sqlite3* db, const Linha& l, int resultado, QTextStream& out)
{
    Statement log(db, QStringLiteral(R"(SELECT OBSERVACAO FROM "KORVA_FIN.LOG_REMESSA_PAGFOR" WHERE SEQUENCIAL_TITULO_PAGAR = :T)"));
    log.bind(QStringLiteral("T"), l.titulo);
    // The reason is read before the row is deleted. Without a log row it stays empty and the
    // comparison below fails, so a run cancelled for no recorded reason does not pass as the
    // expected refusal.
    const QString observacao = log.step() ? log.value(0).toString() : QString();
    Statement apaga(db, QStringLiteral(R"(DELETE FROM "KORVA_FIN.LOG_REMESSA_PAGFOR" WHERE SEQUENCIAL_TITULO_PAGAR = :T)"));
    apaga.bind(QStringLiteral("T"), l.titulo);
    apaga.step();
    if (resultado != 2 || observacao != QString::fromUtf8(l.recusa)) {
        out << "Erro na modalidade: o gerador " << l.gerador << " não recusou a linha como esperado." << Qt::endl;
        return false;
    }
    out << "    Recusada pelo gerador " << l.gerador << ": " << observacao << Qt::endl;
    return true;
}

bool executaLinha(sqlite3* db, KorvaLibrary& library, const Linha& l, const QString& pasta, QTextStream& out)
{
    const QString png = QDir(pasta).filePath(QStringLiteral("modalidade-%1.png").arg(QLatin1String(l.numero)));
    out << "  " << QString::fromUtf8(l.forma) << ", título " << l.numero << ", conta " << l.conta << ":" << Qt::endl;
    // Bradesco pays through PAGFOR or CNAB 240 by its register's layout; a row of the other one borrows it.
    const QVariant leiaute = l.leiautePagfor ? leiaute237(db, QString::fromLatin1(l.leiautePagfor)) : QVariant();
    // Does nothing for a row that borrowed no layout. The borrowed one has to last through both
    // typing and generation, so this is called after the generator, or at once when the
    // preparation fails.
    auto restaura = [&] {
        if (l.leiautePagfor)
            leiaute237(db, leiaute);
    };
    try {
        preparaLinha(db, l, png, out);
    } catch (const std::exception& e) {
        restaura();
        out << "Erro na modalidade: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    out << "    Imagem da aba do banco: " << png << Qt::endl;
    const QString saida = DemoApoio::doBanco(db, QStringLiteral("remessa-modalidade"));
    // The title's number is passed as the payment's, which preparaLinha made equal.
    const int r = executaRemessa(db, library, QString::fromLatin1(l.gerador), l.titulo, saida, out);
    restaura();
    // Must come before the test on r: for this row a non-zero result is the right one, and no
    // record is looked for.
    if (l.recusa)
        return recusada(db, l, r, out);
    if (r != 0)
        return false;
    const QList<QByteArray> registros = registrosDaLinha(saida, l.registros);
    // A generator that reports success has still failed the row if none of the expected records is
    // in the file.
    if (registros.isEmpty()) {
        out << "Erro na modalidade: o arquivo não tem o registro da linha." << Qt::endl;
        return false;
    }
    if (l.resumo)
        l.resumo(registros.first(), out);
    for (const QByteArray& reg : registros)
        out << "    " << (*l.registros ? QByteArray("Segmento ") + reg.at(13) : QByteArray("Transação")) << ": "
            << QString::fromLatin1(reg).trimmed() << Qt::endl;
    return true;
}

} // namespace

bool executaModalidadesDemo(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    out << "Modalidade de pagamento digitada na janela e enviada ao banco:" << Qt::endl;
    // The first row of kLinhas inserts this title, so finding it means an earlier run on this
    // database; the fixed keys could not be inserted again.
    Statement feito(db, QStringLiteral(R"(SELECT 1 FROM "KORVA_FIN.TITULO_PAGAR" WHERE SEQUENCIAL_TITULO_PAGAR = 9951)"));
    if (feito.step()) {
        out << "  Já feito neste banco." << Qt::endl;
        return true;
    }
    try {
        // The regional paying banks as the installation registers them.
        execDemoSql(db, R"(
            INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES (41, 'Banco do Estado do Rio Grande do Sul S.A.');
            UPDATE "KORVA_FIN.BANCO" SET LEIAUTE_PAGFOR = 'CNAB 240', REMESSA_PAGAMENTO_ELETRONICO = 'cnab240'
             WHERE CODIGO_BANCO IN (41, 756);)");
        gBoleto.codigo = boletoSicoob(db);
    } catch (const std::exception& e) {
        out << "Erro na modalidade: " << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    }
    bool ok = true;
    for (const Linha& l : kLinhas)
        ok = executaLinha(db, library, l, pasta, out) && ok;
    return ok;
}

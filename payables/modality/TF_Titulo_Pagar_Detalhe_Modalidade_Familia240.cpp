// The handlers the eight CNAB 240 tabs share: bank and bar-code type lookups and searches, the bar-code
// entry's checks and split, the payment code, and the few handlers of one tab (HSBC, Unibanco,
// Citibank, the FGTS boxes).

#include "payables/PesquisaSql.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "framework/routines/Consultas.h"
#include "framework/text/BarCode.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/SaidaCampo.h"
#include "payables/banks/TF_Banco.h"
#include "payables/modality/ModalidadeControles.h"
#include "platform/core/Errors.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/CtrlGrid.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <optional>

using namespace modalidade_ui;

namespace {

// The name is column 1 and the code column 2, so both bank searches built on this statement ask
// for result 2 and get a value that can go straight into CODIGO_BANCO_FORNECEDOR.
constexpr auto kSqlPesquisaBanco = "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO "
                                   "WHERE NOME LIKE :WordSearch ORDER BY NOME";
// Used for the paying bank alone: a bank without REMESSA_PAGAMENTO_ELETRONICO never appears in
// this search, while the favoured and title bank searches list it.
constexpr auto kSqlPesquisaBancoPagador =
    "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO "
    "WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND NOME LIKE :WordSearch ORDER BY NOME";
// The types are numbered per bank here, so the search must receive CODIGO_BANCO as well as the
// typed word.
constexpr auto kSqlPesquisaTipoCodBar =
    "SELECT /*PRG #6018 */ DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM KORVA_FIN.TIPO_CODBAR "
    "WHERE CODIGO_BANCO = :CODIGO_BANCO AND DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO";
// The code comes first in this one, so its callers ask for result 1, not 2. Swapping the columns
// would write a description into a numeric field.
constexpr auto kSqlPesquisaCodigoPagamento =
    "SELECT /*PRG #6018 */ CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" "
    "FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS WHERE DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO";
// CodigoPagamentoExit reads these columns by position: 0 is the internal id, 1 the description.
constexpr auto kSqlCodigoPagamento =
    "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS "
    "WHERE CODIGO = :CODIGO";
constexpr auto kSqlTipoCodBarPadrao =
    "SELECT /*PRG #6018 */ ID_TIPO_CODBAR FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :CODIGO_BANCO "
    "AND CODIGO_BARRA_PADRAO = 1";

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// A null result means nothing was chosen, and callers then leave the row untouched. palavras is
// true for the statements above that carry :WordSearch.
QVariant pesquisa(QWidget* dono, const QString& sql, int resultado, bool palavras, const QVariantMap& parametros = {})
{
    return PesquisaSql(dono, sql, resultado, palavras, parametros);
}

/// A name lookup whose database errors are swallowed: the caller keeps what it showed.
std::optional<QString> nomeOuNada(const QString& tabela, const QString& coluna, const QString& chave,
                                  const QString& condicao, const QVariant& valor)
{
    // Only an exception gives nullopt. A null lookup result turns into an empty string, so the
    // caller then does overwrite the old name with nothing.
    try {
        return BuscaValor(tabela, coluna, chave, condicao, valor).toString();
    } catch (...) {
        return std::nullopt;
    }
}

// Blank text counts as empty just like null. Handlers that must also ignore a code of 0 test for
// it themselves.
bool vazio(const Field& f)
{
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}

/// F3 in a field clicks its search button while the condition holds.
void f3(QWidget* campo, SpeedButton* botao, std::function<bool()> condicao)
{
    // The condition is kept in the connection and evaluated at each key press, so it follows
    // controls that are enabled or hidden later. The button is the context object, which ends the
    // connection when the button is destroyed.
    auto* acao = TeclaF3(campo);
    QObject::connect(acao, &QAction::triggered, botao, [botao, condicao = std::move(condicao)] {
        if (condicao())
            botao->Click();
    });
}

/// Discards every key typed in a combo: its items are chosen from the list only.
class SoLista : public QObject
{
public:
    // The combo becomes the parent and owns the filter, which is why the callers create it with
    // new and keep no pointer.
    explicit SoLista(QWidget* w) : QObject(w) { w->installEventFilter(this); }

protected:
    // Returning true stops the key before the combo sees it, arrows included. Mouse events pass
    // through.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::KeyPress; }
};

} // namespace

// A null result converts to 0, so callers take only a value above 0 as a type. Database errors are
// not caught here and reach the caller.
double BuscaTipoCodBarPadrao(double banco)
{
    return valorDe(kSqlTipoCodBarPadrao, {{QStringLiteral("CODIGO_BANCO"), banco}}).toDouble();
}

// Bank 237 has two tabs: it is a member of this family only under the "CNAB 240" layout, otherwise
// the result is null, as for a bank outside the family. The pointer refers to an element of
// membros240, so callers must test it and not keep it past a change of that container.
TF_Titulo_Pagar_Detalhe_Modalidade::Membro240* TF_Titulo_Pagar_Detalhe_Modalidade::membro240(int banco)
{
    if (banco == 237 && leiaute_pagfor != u"CNAB 240")
        return nullptr;
    for (Membro240& m : membros240)
        if (m.banco == banco)
            return &m;
    return nullptr;
}

// The member is chosen by the paying bank of the current row, not by the supplier's bank, and
// there is none while the dataset is closed.
TF_Titulo_Pagar_Detalhe_Modalidade::Membro240* TF_Titulo_Pagar_Detalhe_Modalidade::membro240()
{
    if (!MainTable || !MainTable->Active())
        return nullptr;
    return membro240(int(campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger()));
}

// Run it once, after the controls of each member exist: a second run would connect every click
// twice and make each search open twice.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaFamilia240()
{
    for (Membro240& membro : membros240)
        ligaMembro240(membro);
    connect(SpeedButton6, &QAbstractButton::clicked, this, guarded([this] { SpeedButton6Click(); }));
    f3(DBEdit2, SpeedButton6, [] { return true; });
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click()
{
    DBEdit2->setFocus();
    const QVariant v = pesquisa(this, s(kSqlPesquisaBancoPagador), 2, true);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_BANCO_MODALIDADE").setAsFloat(v.toDouble());
    // Setting the field from code moves no focus, so the exit handler is called by hand to refresh
    // what depends on the bank.
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaMembro240(Membro240& membro)
{
    // The position comes from pointer subtraction, so membro must be an element of membros240
    // itself, not a copy: the third element gives 2. The handlers keep this index and fetch the
    // member on each call instead of holding a reference.
    const size_t i = size_t(&membro - membros240.data());
    auto m = [this, i]() -> Membro240& { return membros240[i]; };
    auto saida = [this](QWidget* w, std::function<void()> handler) {
        // A focus lost while the window is hidden or without its row is no exit of the user's.
        LigaSaida(*this, w, [this, handler = std::move(handler)] {
            if (isVisible() && MainTable && MainTable->Active())
                handler();
        });
    };
    auto clique = [this](SpeedButton* b, std::function<void()> handler) {
        connect(b, &QAbstractButton::clicked, this, guarded(std::move(handler)));
    };
    saida(membro.bancoFavorecido, [this, m] { BancoFavorecidoExit(m()); });
    clique(membro.psqBancoFavorecido, [this, m] { BancoFavorecidoPesquisa(m()); });
    f3(membro.bancoFavorecido, membro.psqBancoFavorecido, [] { return true; });
    saida(membro.bancoTitulo, [this, m] { BancoTituloExit(m()); });
    clique(membro.psqBancoTitulo, [this, m] { BancoTituloPesquisa(m()); });
    // F3 works while either the button or the edit is enabled. The lambda copies the two pointers,
    // so it does not depend on the member passed in.
    f3(membro.bancoTitulo, membro.psqBancoTitulo,
       [b = membro.psqBancoTitulo, e = membro.bancoTitulo] { return b->isEnabled() || e->isEnabled(); });
    clique(membro.cadBanco, [this] { SpeedButton7Click(); });
    saida(membro.tipoCodBar, [this, m] { TipoCodBarExit(m()); });
    clique(membro.psqTipoCodBar, [this, m] { TipoCodBarPesquisa(m()); });
    f3(membro.tipoCodBar, membro.psqTipoCodBar,
       [b = membro.psqTipoCodBar, e = membro.tipoCodBar] { return b->isEnabled() || e->isEnabled(); });
    saida(membro.codBar, [this, m] { CodBarExit(m()); });
    clique(membro.apagaCodBar, [this, m] { ApagaCodBar(m()); });
    connect(membro.leiaute, &RadioGroupBase::itemClicked, this, guarded([this, m](int) { TipoLayoutClick(m()); }));
    connect(membro.lampada, &Lamp::Change, this, [this, m](bool ligada) { LampadaChange(m(), ligada); });
    // Members without a payment code leave this pointer null, and the search button next to it is
    // then not touched either.
    if (membro.codigoPagamento) {
        saida(membro.codigoPagamento, [this, m] { CodigoPagamentoExit(m()); });
        clique(membro.psqCodigoPagamento, [this, m] { CodigoPagamentoPesquisa(m()); });
        // Being enabled is not enough here: the search button must also be on screen, so F3 does
        // nothing while the code is hidden.
        f3(membro.codigoPagamento, membro.psqCodigoPagamento, [b = membro.psqCodigoPagamento, e = membro.codigoPagamento] {
            return (b->isEnabled() || e->isEnabled()) && b->isVisible();
        });
    }
    if (membro.pagamentoFgts)
        connect(membro.pagamentoFgts, &QAbstractButton::clicked, this, guarded([this] { PagamentoFgtsChange(); }));
    // What follows belongs to one bank each and uses controls held by the window itself, apart
    // from the launch form combo.
    switch (membro.banco) {
    case 1:
        new SoLista(membro.formaLancamento);
        break;
    case 399:
        new SoLista(membro.formaLancamento);
        saida(DBEdit11, [this] { DBEdit11Exit(); });
        // HSBC has its own copy of the payment code search because it ends in DBEdit11Exit, which
        // treats an unknown code differently from CodigoPagamentoExit.
        clique(SpeedButton9, [this] {
            DBEdit11->setFocus();
            const QVariant v = pesquisa(this, s(kSqlPesquisaCodigoPagamento), 1, true);
            if (v.isNull())
                return;
            campo(MainTable, "CODIGO_PARAMETRO_PAG_INSS").setAsFloat(v.toDouble());
            DBEdit11Exit();
        });
        f3(DBEdit11, SpeedButton9, [this] { return SpeedButton9->isVisible(); });
        saida(DBEdit4, [this] { DBEdit4Exit(); });
        saida(DBEdit5, [this] { DBEdit5Exit(); });
        // Choosing an option runs the same default as leaving DBEdit5, so the purpose is filled
        // whichever of the two the user touches.
        connect(AdrockDBRadioGroup6, &RadioGroupBase::itemClicked, this, guarded([this](int) { DBEdit5Exit(); }));
        break;
    case 409:
        clique(psqCodPagGPSUnb, [this] { psqCodPagGPSUnbClick(); });
        clique(psqTipoDocUnb, [this] { psqTipoDocUnbClick(); });
        f3(dbeCodPagGPSUnb, psqCodPagGPSUnb, [this] { return psqCodPagGPSUnb->isVisible(); });
        f3(dbeTipoDocUnb, psqTipoDocUnb, [this] { return psqTipoDocUnb->isVisible(); });
        break;
    case 745:
        clique(psqFilialCitiBank, [this] { psqFilialCitiBankClick(); });
        saida(dbeFilialCitiBank, [this] { dbeFilialCitiBankExit(); });
        f3(dbeFilialCitiBank, psqFilialCitiBank, [] { return true; });
        break;
    default:
        break;
    }
}

// --- favoured bank (credit sub-tab) -----------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFavorecidoExit(Membro240& m)
{
    Field& codigo = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    // Taken once, before any field is written, and reused by the three bank-specific branches
    // below.
    const bool semCodigo = vazio(codigo);
    if (m.banco == 399) {
        // HSBC: only a real code is looked up; the name is never cleared.
        if (codigo.IsNull() || codigo.AsFloat() == 0)
            return;
        if (const auto nome = nomeOuNada(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                         QStringLiteral("CODIGO_BANCO"), {}, codigo.Value()))
            campo(MainTable, "BANCO_CREDITO").setAsString(*nome);
        return;
    }
    // Stays null when there is no code, and becomes null again when the lookup finds no bank; the
    // Bradesco check below tells the two apart through semCodigo.
    QVariant nome;
    if (!semCodigo) {
        nome = BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), {},
                          codigo.Value());
        // An unknown code writes null here, which removes the name of the previous bank. Unlike
        // the HSBC branch, a database error is not swallowed.
        campo(MainTable, "BANCO_CREDITO").setValue(nome);
    } else if (m.banco != 1) {
        // With a blank code the old name goes too, except on the Banco do Brasil tab, where it
        // stays.
        campo(MainTable, "BANCO_CREDITO").Clear();
    }
    // A credit within Banco do Brasil carries no compensation code: on tab 1, supplier bank 1
    // clears the field and supplier bank 237 keeps it.
    if (m.banco == 1 && !semCodigo && codigo.AsInteger() == 1)
        campo(MainTable, "CODIGO_COMPENSACAO").Clear();
    // Only the Bradesco tab complains about an unknown bank and takes the focus back; a blank code
    // passes without a message.
    if (m.banco == 237 && !semCodigo && nome.isNull()) {
        MessageDlg(s("Banco não encontrado. Verifique!"), DialogKind::Error, {DialogButton::Ok});
        m.bancoFavorecido->setFocus();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFavorecidoPesquisa(Membro240& m)
{
    m.bancoFavorecido->setFocus();
    const QVariant v = pesquisa(this, s(kSqlPesquisaBanco), 2, true);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_BANCO_FORNECEDOR").setAsFloat(v.toDouble());
    // The focus is still in the edit, so the lookup of the name has to be started here rather than
    // by an exit.
    BancoFavorecidoExit(m);
}

// --- title bank and bar-code type (liquidation sub-tab) ---------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoTituloExit(Membro240& m)
{
    const Field& codigo = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    // The name goes to a plain label, not to a field of the row, so it has to be fetched again
    // whenever the bank is shown.
    if (const auto nome = nomeOuNada(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"),
                                     QStringLiteral("CODIGO_BANCO"), {}, codigo.Value()))
        m.lblBancoTitulo->setText(*nome);
    // An empty label stands for an unknown bank. After a database error the label keeps its
    // earlier text, so a name shown before suppresses the message.
    if (m.banco == 237 && !vazio(codigo) && m.lblBancoTitulo->text().isEmpty()) {
        MessageDlg(s("Banco não encontrado. Verifique!"), DialogKind::Error, {DialogButton::Ok});
        m.bancoTitulo->setFocus();
    }
    // The standard type is looked up only when the bank really changed: a type chosen by hand stays.
    const bool mudou = !m.bancoTitulo->text().trimmed().isEmpty() && codigo.AsFloat() != NovoCodBanco;
    // With NovoCodBanco at 341, code 341 and a type already set only refresh the description. Code
    // 237, or code 341 with a blank type, goes on to look up the standard type.
    if (!mudou && !vazio(campo(MainTable, "ID_TIPO_CODBAR"))) {
        TipoCodBarExit(m);
        return;
    }
    const double padrao = BuscaTipoCodBarPadrao(codigo.AsFloat());
    // Remembered after the lookup, so if the lookup throws, the next exit still sees the bank as
    // changed and tries again.
    NovoCodBanco = codigo.AsFloat();
    // A bank without a standard type leaves the field as it was; TipoCodBarExit then shows an
    // empty description if that type is not one of the bank's.
    if (padrao > 0)
        campo(MainTable, "ID_TIPO_CODBAR").setAsFloat(padrao);
    TipoCodBarExit(m);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoTituloPesquisa(Membro240& m)
{
    m.bancoTitulo->setFocus();
    const QVariant v = pesquisa(this, s(kSqlPesquisaBanco), 2, true);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_BANCO_FORNECEDOR").setAsFloat(v.toDouble());
    BancoTituloExit(m);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(Membro240& m)
{
    const Field& banco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    // The description is found by type and bank together, so without a bank the handler warns,
    // returns the focus and stops before the boleto fields are rebuilt.
    if (vazio(banco)) {
        MessageBox(s("Informe o banco do fornecedor/pagamento para continuar!"), kAdvertencia, MB_ICONWARNING);
        m.bancoTitulo->setFocus();
        Abort();
    }
    // A failed query leaves the old description on screen, and the boleto fields are rebuilt all
    // the same.
    try {
        Query q(&DataBase());
        q.SQL.setText(QStringLiteral("SELECT /*PRG #6018 */ DESCRICAO FROM KORVA_FIN.TIPO_CODBAR "
                                     "WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND CODIGO_BANCO = :CODIGO_BANCO"));
        q.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(campo(MainTable, "ID_TIPO_CODBAR").Value());
        q.ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(banco.Value());
        q.Open();
        // A type that exists but belongs to another bank finds no row, which empties the label.
        m.lblTipoCodBar->setText(q.IsEmpty() ? QString() : q.Fields(0).AsString());
    } catch (...) {
    }
    MontaCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPesquisa(Membro240& m)
{
    m.tipoCodBar->setFocus();
    const Field& banco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    // The search gives no warning for a missing bank, it just sends the user to that field; the
    // warning belongs to the exit handler.
    if (vazio(banco)) {
        m.bancoTitulo->setFocus();
        return;
    }
    const QVariant v =
        pesquisa(this, s(kSqlPesquisaTipoCodBar), 2, true, {{QStringLiteral("CODIGO_BANCO"), banco.Value()}});
    if (v.isNull())
        return;
    campo(MainTable, "ID_TIPO_CODBAR").setAsFloat(v.toDouble());
    TipoCodBarExit(m);
}

// --- bar-code entry ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarExit(Membro240& m)
{
    const QString texto = m.codBar->text();
    // Item 1 is the typable line. Any other state, including no item selected, is handled as a bar
    // code.
    const bool linhaDigitavel = m.leiaute->ItemIndex() == 1;
    // The checks apply to the payment modalities listed for this member, and an empty entry is let
    // through so the user can leave the box.
    if (m.modalidadesCodBar.contains(campo(MainTable, "MODALIDADE_PAGAMENTO").AsString()) && !texto.isEmpty()) {
        // The checks below rely on Abort() to end the handler, so a refused entry is neither
        // stored nor split.
        auto recusa = [&](const char* mensagem) {
            MessageDlg(s(mensagem), DialogKind::Error, {DialogButton::Ok});
            m.codBar->setFocus();
            Abort();
        };
        if (linhaDigitavel) {
            // This is an upper limit only: 48 characters are refused here, while 46 go on to
            // ValidaLinhaDigitavel.
            if (texto.size() > 47)
                recusa("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
            if (!ValidaLinhaDigitavel(texto))
                recusa("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        } else {
            // The bar code form is three characters shorter than the typable line, so 45
            // characters pass under one layout and fail under the other.
            if (texto.size() > 44)
                recusa("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
            if (!ValidaCodigoBarras(texto))
                recusa("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
        }
        // Tab 33 also stores the entry, and always as a bar code, so a typable line is converted
        // first. It comes after the checks because the conversion needs a valid line.
        if (m.banco == 33)
            campo(MainTable, "CODIGO_BARRA_BOLETO")
                .setAsString(linhaDigitavel ? LinhaDigitavelParaCodigoBarras(texto) : texto);
    }
    // A typable line is split on leaving; a bar code only by Enter or by the reader.
    if (linhaDigitavel)
        SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ApagaCodBar(Membro240& m)
{
    // This empties the entry box and writes no field of the row, so parts already split stay
    // there.
    m.codBar->clear();
    m.codBar->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutClick(Membro240& m)
{
    const int item = m.leiaute->ItemIndex();
    // With nothing selected the index is negative and the caption is left as it was.
    if (item >= 0)
        m.lblCodBar->setText(m.leiaute->Items().at(item));
    MontaCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LampadaChange(Membro240& m, bool ligada)
{
    m.lblLampada->setText(ligada ? s("Leitor CodBar ativado") : s("Leitor CodBar desativado"));
}

// --- payment code (tax sub-tab of Itaú and Bradesco, HSBC credit sheet) ---------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit(Membro240&)
{
    const Field& codigo = campo(MainTable, "CODIGO_PARAMETRO_PAG_INSS");
    if (codigo.IsNull() || codigo.AsFloat() == 0)
        return;
    // Both start as null and stay so for an unknown code, so the writes at the end clear the id
    // and description of the previous code.
    QVariant id, descricao;
    bool achou = false;
    try {
        Query q(&DataBase());
        q.SQL.setText(s(kSqlCodigoPagamento));
        q.ParamByName(QStringLiteral("CODIGO")).setAsInteger(codigo.AsInteger());
        q.Open();
        achou = !q.IsEmpty();
        if (achou) {
            id = q.Fields(0).Value();
            descricao = q.Fields(1).Value();
        }
    } catch (...) {
        // On a database error the row keeps its id and description, since nothing is known about
        // the code.
        return;
    }
    if (!achou)
        MessageDlg(s("Atenção! \rCódigo de Pagamento não localizado!"), DialogKind::Error, {DialogButton::Ok});
    campo(MainTable, "ID_PARAMETRO_PAGAMENTO_INSS").setValue(id);
    campo(MainTable, "DESCRICAO_PARAMETRO_PAG_INSS").setValue(descricao);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoPesquisa(Membro240& m)
{
    m.codigoPagamento->setFocus();
    const QVariant v = pesquisa(this, s(kSqlPesquisaCodigoPagamento), 1, true);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_PARAMETRO_PAG_INSS").setAsFloat(v.toDouble());
    CodigoPagamentoExit(m);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit11Exit()
{
    // Differs from CodigoPagamentoExit for an unknown code: there is no message and the stored id
    // is kept, although the description becomes empty.
    const Field& codigo = campo(MainTable, "CODIGO_PARAMETRO_PAG_INSS");
    if (codigo.IsNull() || codigo.AsFloat() == 0)
        return;
    const QString tabela = QStringLiteral("KORVA_RH.PARAMETRO_PAGAMENTO_INSS");
    if (const auto d = nomeOuNada(tabela, QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"), {}, codigo.Value()))
        campo(MainTable, "DESCRICAO_PARAMETRO_PAG_INSS").setAsString(*d);
    // The id is looked up separately, so a failure here does not undo the description already
    // written.
    try {
        const QVariant id = BuscaValor(tabela, QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"), QStringLiteral("CODIGO"),
                                       {}, codigo.Value());
        if (!id.isNull())
            campo(MainTable, "ID_PARAMETRO_PAGAMENTO_INSS").setValue(id);
    } catch (...) {
    }
}

// --- HSBC favoured name and service type --------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit4Exit()
{
    if (!campo(MainTable, "RAZAO_SOCIAL_FAVORECIDO").AsString().isEmpty())
        campo(MainTable, "TIPO_PESSOA_FAVORECIDO").setAsString(QStringLiteral("F"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit()
{
    // Fills only a null purpose, so a choice already made survives later exits and clicks.
    if (campo(MainTable, "FINALIDADE_DOC").IsNull())
        campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("20"));
}

// --- FGTS (Banco do Brasil, Real) -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFgtsChange()
{
    // Outside edit or insert the row may not be written and the tab need not change.
    if (!emEdicao(MainTable))
        return;
    // The contributor type is suggested on a new row alone: ticking the box while inserting gives
    // 2, ticking it on a saved row leaves the stored type.
    if (MainTable->State() == dsInsert && campo(MainTable, "PAGAMENTO_FGTS").AsInteger() == 1)
        campo(MainTable, "TIPO_CONTRIBUINTE").setAsInteger(2);
    MostraTabModalidade();
}

// --- Unibanco GPS codes, Citibank branches ---------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick()
{
    dbeCodPagGPSUnb->setFocus();
    // Both Unibanco searches run the same statement; result 1 feeds the tax code here and result 3
    // feeds the document type in psqTipoDocUnbClick.
    const QVariant v = pesquisa(this, SQL_TipoDocUnb, 1, false);
    if (!v.isNull())
        campo(MainTable, "CODIGO_RECEITA_TRIBUTO").setAsString(v.toString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick()
{
    dbeTipoDocUnb->setFocus();
    const QVariant v = pesquisa(this, SQL_TipoDocUnb, 3, false);
    if (!v.isNull())
        campo(MainTable, "TIPO_DOCUMENTO").setAsString(v.toString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick()
{
    dbeFilialCitiBank->setFocus();
    const QVariant v = pesquisa(this, SQL_FilialCitiBank, 1, false);
    if (v.isNull())
        return;
    campo(MainTable, "CODIGO_FILIAL").setAsString(v.toString());
    dbeFilialCitiBankExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit()
{
    // Checks the dataset itself as well, and clears the label so that no branch name stays beside
    // a blank code.
    if (!MainTable || !MainTable->Active() || vazio(campo(MainTable, "CODIGO_FILIAL"))) {
        lblFilialCitiBank->clear();
        return;
    }
    // The search statement becomes a subquery, so the label and the search draw on the same rows.
    // SQL_FilialCitiBank must keep the aliases "Filial" and "Código", quoted and accented as here.
    const QString sql = QStringLiteral("SELECT /*PRG #6018 */ \"Filial\" FROM (%1) WHERE \"Código\" = :codigo_filial")
                            .arg(SQL_FilialCitiBank);
    // The UTF-8 buffer lives until this statement ends, so the pointer is good for the call but
    // must not be kept.
    const QVariant filial = valorDe(sql.toUtf8().constData(),
                                    {{QStringLiteral("codigo_filial"), campo(MainTable, "CODIGO_FILIAL").AsString()}});
    lblFilialCitiBank->setText(filial.toString());
}

/*
 * Walks the cursor of Q_Titulos through the titles of one liquidation, printing a stamp for the
 * current title on each press and, after the last one, the totals per payment type. carregaTitulos
 * loads the titles and the next journal number, and from then on the cursor and m_sequencia move
 * together, so a title keeps its number. Rows come either from Lanca, written beforehand in one
 * run, or from the presses themselves; m_lancadoDesde tells the two apart in every later step. The
 * enabled state of the two right-hand buttons records that the current title has been stamped.
 * Set_ID_TRANSACAO_LIQUIDACAO has to come before Lanca or the showing of the dialog, because both
 * may load the titles.
 */
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"

#include "framework/routines/Sessao.h"
#include "framework/text/TextPadding.h"
#include "host/LibraryGlobals.h"
#include "liquidation/Autenticadora.h"
#include "liquidation/LinhaAutenticacao.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// ULTIMO_ID repeats the greatest title row key on each row, and the ordering by that same key puts
// its owner last, which is how ajustaBotoes recognises the last title. SEQUENCIAL is read once,
// from the first row, as the number to count on from.
constexpr auto kTitulos = R"(SELECT /*PRG #6029*/ TTR.ID_TRANSACAO_TITULO_RECEBER,
       (SELECT MAX(X.ID_TRANSACAO_TITULO_RECEBER) FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER X
         WHERE X.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO) ULTIMO_ID,
       TL.SEQUENCIAL_CONTA_CORRENTE, TL.USUARIO, TL.DATA,
       TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.CODIGO_CLIENTE,
       NVL(TTR.VALOR_LIQUIDADO, 0) VALOR_LIQUIDADO,
       KORVA_FIN.PKG_CAIXA_FINANCEIRA.ULTIMO_SEQUENCIAL(TL.SEQUENCIAL_CONTA_CORRENTE) SEQUENCIAL
  FROM KORVA_FIN.TRANSACAO_TITULO_RECEBER TTR, KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.TRANSACAO_LIQUIDACAO TL
 WHERE TTR.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao
   AND TR.SEQUENCIAL_TITULO_RECEBER = TTR.SEQUENCIAL_TITULO_RECEBER
   AND TL.ID_TRANSACAO_LIQUIDACAO = TTR.ID_TRANSACAO_LIQUIDACAO
 ORDER BY TTR.ID_TRANSACAO_TITULO_RECEBER)";

// TOTAL_GERAL repeats the grand total on each row, so the first row is enough to read it. Grouping
// is by TIPO, not by payment type code: two codes of the same TIPO merge into one line. A TIPO
// outside the DECODE list gives a null description.
constexpr auto kTotais = R"(SELECT /*PRG #6029*/ DECODE(TB.TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento',
       'D', 'A Vista', 'F', 'Desconto Folha', 'V', 'Conversão', 'P', 'Nota Promissória') DESCRICAO,
       SUM(TTB.VALOR) VALOR,
       (SELECT SUM(G.VALOR) FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA G
         WHERE G.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao) TOTAL_GERAL
  FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA TTB, KORVA_FIN.TIPO_BAIXA TB
 WHERE TTB.ID_TRANSACAO_LIQUIDACAO = :id_transacao_liquidacao
   AND TB.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA
 GROUP BY TB.TIPO
 ORDER BY TB.TIPO)";

// Shared by Lanca and by the presses. The row's key comes from the database sequence, while
// :sequencial is counted by this dialog and also appears in the printed line.
constexpr auto kJournal = R"(INSERT INTO korva_fin.caixa_financeira (id_caixa_financeira, sequencial_conta_corrente, valor, tipo, linha_impressa, sequencial)
VALUES (korva_fin.sq_caixa_financeira.NEXTVAL, :sequencial_conta_corrente, :valor, :tipo, :linha_impressa, :sequencial))";

// The text ends at its first zero byte, so a command that needs one cannot be passed here.
QString esc(const char* resto)
{
    return QString(QLatin1Char(LinhaAutenticacao::ESC)) + QLatin1String(resto);
}

// The fixed 14 characters keep the amounts of the totals slip in one column.
QString valor14(double valor)
{
    return AlinhaDireita(LinhaAutenticacao::FormataValor(valor), 14);
}

} // namespace

// Only prepares the controls and the SQL; nothing is opened yet, since the transaction is not
// known until Set_ID_TRANSACAO_LIQUIDACAO or carregaTitulos supplies it.
TF_Liquidacao_Titulo_Autenticacao::TF_Liquidacao_Titulo_Autenticacao(QWidget* parent)
    : Form(parent), Q_Titulos(std::make_unique<Query>(&DataBase())), Q_Totais(std::make_unique<Query>(&DataBase()))
{
    setObjectName(u"F_Liquidacao_Titulo_Autenticacao"_s);
    setCaption(u"Autenticação de Documento"_s);
    // No border icons: the dialog is left through its buttons (or Esc once the printer failed).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Q_Titulos->Name = u"Q_Titulos"_s;
    Q_Titulos->SQL.setText(QString::fromUtf8(kTitulos));
    Q_Totais->Name = u"Q_Totais"_s;
    Q_Totais->SQL.setText(QString::fromUtf8(kTotais));

    auto* grade = new QGridLayout;
    grade->setContentsMargins(12, 12, 12, 6);
    grade->setHorizontalSpacing(8);
    L_Titulo = new QLabel(u"Número do Título  "_s, this);
    L_NumeroTitulo = new QLabel(this);
    L_Valor = new QLabel(u"Valor Liquidado  "_s, this);
    L_ValorLiquidado = new QLabel(this);
    QFont destaque = L_NumeroTitulo->font();
    destaque.setBold(true);
    destaque.setPointSize(destaque.pointSize() + 2);
    L_NumeroTitulo->setFont(destaque);
    L_ValorLiquidado->setFont(destaque);
    L_ValorLiquidado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_NumeroTitulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_NumeroTitulo->setMinimumWidth(160);
    grade->addWidget(L_Titulo, 0, 0);
    grade->addWidget(L_NumeroTitulo, 0, 1);
    grade->addWidget(L_Valor, 1, 0);
    grade->addWidget(L_ValorLiquidado, 1, 1);
    ClientLayout()->addLayout(grade);

    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(12, 6, 12, 12);
    B_Autenticar = new SpeedButton(u"Autenticar"_s, this);
    // Checkable, so the button stays down while the stamp prints; B_AutenticarClick raises it
    // again.
    B_Autenticar->setCheckable(true);
    B_Proximo = new SpeedButton(u"Próximo"_s, this);
    B_Fechar = new SpeedButton(u"Fechar"_s, this);
    for (SpeedButton* b : {B_Autenticar, B_Proximo, B_Fechar})
        b->setFixedSize(100, 28);
    botoes->addWidget(B_Autenticar);
    botoes->addStretch(1);
    // "Próximo" and "Fechar" share one place: one of them is visible.
    botoes->addWidget(B_Proximo);
    botoes->addWidget(B_Fechar);
    ClientLayout()->addLayout(botoes);
    // Both stay disabled until a stamp succeeds. B_AutenticarClick also reads this state as
    // "already stamped", so enabling them elsewhere would turn a first stamp into a "*" one.
    B_Proximo->setEnabled(false);
    B_Fechar->setEnabled(false);
    resize(340, 130);

    connect(B_Autenticar, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Autenticacao::B_AutenticarClick));
    connect(B_Proximo, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Autenticacao::B_ProximoClick));
    connect(B_Fechar, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Autenticacao::B_FecharClick));
}

TF_Liquidacao_Titulo_Autenticacao::~TF_Liquidacao_Titulo_Autenticacao() = default;

// The flag set here also keeps carregaTitulos from replacing this transaction and company with
// those of the liquidation windows.
void TF_Liquidacao_Titulo_Autenticacao::Set_ID_TRANSACAO_LIQUIDACAO(qint64 id)
{
    m_transacao = id;
    m_cancelamento = true;
    m_empresa = static_cast<int>(EmpresaAtual().toLongLong());
    L_Valor->setText(u"Valor Cancelado :"_s);
}

void TF_Liquidacao_Titulo_Autenticacao::carregaTitulos()
{
    // A posting takes its transaction from the editor's current row and its company from the
    // chosen local company. When one of those windows does not exist, the member keeps the value
    // it had.
    if (!m_cancelamento) {
        if (F_Liquidacao_Titulo_Detalhe && F_Liquidacao_Titulo_Detalhe->Q_Transacao_Liquidacao)
            m_transacao = F_Liquidacao_Titulo_Detalhe->Q_Transacao_Liquidacao->FieldByName(u"ID_TRANSACAO_LIQUIDACAO"_s).AsInteger();
        if (F_Liquidacao_Titulo && F_Liquidacao_Titulo->Q_Local)
            m_empresa = static_cast<int>(F_Liquidacao_Titulo->Q_Local->FieldByName(u"codigo_empresa"_s).AsInteger());
    }
    Query& q = *Q_Titulos;
    q.Close();
    q.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(m_transacao);
    q.Open();
    q.First();
    // The first title takes the number after the journal's last one: with 41 as the last,
    // m_sequencia becomes 42.
    m_sequencia = static_cast<int>(q.FieldByName(u"SEQUENCIAL"_s).AsInteger()) + 1;
}

// Counts in a local variable and leaves m_sequencia at the first title's number. With 41 as the
// last number and three titles, it stores rows 42, 43 and 44. It neither starts nor commits a
// transaction, so the rows stand or fall with the caller's.
void TF_Liquidacao_Titulo_Autenticacao::Lanca()
{
    carregaTitulos();
    // Read now because B_FecharClick does not reopen the totals after Lanca.
    abreTotais();
    // Doubles as the flag that the rows exist: counting starts after the last number, so from a
    // last number of 0 it is 1 and differs from the 0 that means "not stored".
    m_lancadoDesde = m_sequencia;
    const QChar sinal = m_cancelamento ? u'-' : u'+';
    Query& q = *Q_Titulos;
    Query ins(&DataBase());
    ins.SQL.setText(QString::fromUtf8(kJournal));
    for (int sequencia = m_sequencia; !q.Eof(); q.Next(), ++sequencia) {
        const LinhaAutenticacao::Campos campos{
            .codigoEmpresa = m_empresa,
            .transacao = m_transacao,
            .sequencia = sequencia,
            .data = q.FieldByName(u"DATA"_s).AsDateTime().date(),
            .usuario = q.FieldByName(u"USUARIO"_s).AsString(),
            .cliente = q.FieldByName(u"CODIGO_CLIENTE"_s).AsInteger(),
            .titulo = q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger(),
            .valor = q.FieldByName(u"VALOR_LIQUIDADO"_s).AsFloat(),
        };
        ins.ParamByName(u"sequencial_conta_corrente"_s).setValue(q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Value());
        ins.ParamByName(u"valor"_s).setAsFloat(campos.valor);
        ins.ParamByName(u"tipo"_s).setAsString(QString(sinal));
        ins.ParamByName(u"linha_impressa"_s).setAsString(LinhaAutenticacao::Linha(campos, sinal));
        ins.ParamByName(u"sequencial"_s).setAsInteger(sequencia);
        ins.ExecSQL();
    }
}

void TF_Liquidacao_Titulo_Autenticacao::FormShow()
{
    // What Lanca() stored is stamped as it was read then: a cancellation has removed the titles from
    // the database by now, and the rows it stored count in the journal's sequence.
    if (m_lancadoDesde != 0) {
        // Lanca left the cursor past the last title, so it goes back to the first, and the number
        // goes back with it.
        Q_Titulos->First();
        m_sequencia = m_lancadoDesde;
    } else {
        carregaTitulos();
    }
    mostraTitulo();
    ajustaBotoes();
}

// Closing first makes the query run again for the current transaction when it was already open.
void TF_Liquidacao_Titulo_Autenticacao::abreTotais()
{
    Query& t = *Q_Totais;
    t.Close();
    t.ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(m_transacao);
    t.Open();
}

void TF_Liquidacao_Titulo_Autenticacao::mostraTitulo()
{
    const Query& q = *Q_Titulos;
    if (q.IsEmpty()) {
        L_NumeroTitulo->clear();
        L_ValorLiquidado->clear();
        return;
    }
    L_NumeroTitulo->setText(q.FieldByName(u"NUMERO_TITULO"_s).AsString());
    // The Brazilian format is fixed here whatever the machine's locale: 1234.5 is shown as
    // 1.234,50.
    L_ValorLiquidado->setText(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                  .toString(q.FieldByName(u"VALOR_LIQUIDADO"_s).AsFloat(), 'f', 2));
}

// With title keys 501, 502 and 503, ULTIMO_ID is 503 on each row: the first two titles show
// "Próximo" and the third "Fechar". The empty test comes first, so no field is read from an empty
// result.
void TF_Liquidacao_Titulo_Autenticacao::ajustaBotoes()
{
    const Query& q = *Q_Titulos;
    const bool ultimo = q.IsEmpty()
        || q.FieldByName(u"ID_TRANSACAO_TITULO_RECEBER"_s).AsInteger() == q.FieldByName(u"ULTIMO_ID"_s).AsInteger();
    B_Proximo->setVisible(!ultimo);
    B_Fechar->setVisible(ultimo);
}

// Keeps the outcome in m_falhaPorta, which keyPressEvent consults: a failed print lets Esc leave,
// and a later successful one blocks it again.
bool TF_Liquidacao_Titulo_Autenticacao::imprime(const QStringList& textos)
{
    // A failed press stores nothing of it; Esc may then leave the dialog.
    const QString registrada =
        m_lancadoDesde != 0 ? u"A operação foi registrada; a autenticação não foi concluída."_s : QString();
    m_falhaPorta = !Autenticadora::Imprime(textos, registrada);
    return !m_falhaPorta;
}

// Prints two lines per press: impressa, which carries the sign each time, and guardada, which
// carries "*" from the second press on and is the text stored in the journal.
void TF_Liquidacao_Titulo_Autenticacao::B_AutenticarClick()
{
    // The toggle is released whatever happens: it marks a press, not a state.
    struct Solta
    {
        SpeedButton* b;
        ~Solta() { b->setChecked(false); }
    } solta{B_Autenticar};
    const Query& q = *Q_Titulos;
    if (q.IsEmpty())
        return;
    const LinhaAutenticacao::Campos campos{
        .codigoEmpresa = m_empresa,
        .transacao = m_transacao,
        .sequencia = m_sequencia,
        .data = q.FieldByName(u"DATA"_s).AsDateTime().date(),
        .usuario = q.FieldByName(u"USUARIO"_s).AsString(),
        .cliente = q.FieldByName(u"CODIGO_CLIENTE"_s).AsInteger(),
        .titulo = q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger(),
        .valor = q.FieldByName(u"VALOR_LIQUIDADO"_s).AsFloat(),
    };
    const QChar sinal = m_cancelamento ? u'-' : u'+';
    // Enabled buttons mean this title was stamped since it became the current one; B_ProximoClick
    // disables them for the next.
    const bool jaAutenticado = B_Proximo->isEnabled() || B_Fechar->isEnabled();
    const QChar tipo = jaAutenticado ? u'*' : sinal;
    const QString impressa = LinhaAutenticacao::Linha(campos, sinal);
    const QString guardada = LinhaAutenticacao::Linha(campos, tipo);

    if (!imprime({esc("y0"), esc("a1"), impressa + QLatin1Char('\r'), QString(QLatin1Char(LinhaAutenticacao::ETX)),
                  esc("a0"), guardada + QLatin1Char('\n')}))
        return;
    // The posting stored each title's first stamp already.
    if (m_lancadoDesde != 0 && !jaAutenticado) {
        m_falhaPorta = false;
        B_Proximo->setEnabled(true);
        B_Fechar->setEnabled(true);
        return;
    }
    // Reached on a first press when Lanca did not run, and on each repeated press. A repeat keeps
    // the title's number: a title numbered 42 and stamped twice has a row "+" 42 and a row "*" 42.
    Query ins(&DataBase());
    ins.SQL.setText(QString::fromUtf8(kJournal));
    ins.ParamByName(u"sequencial_conta_corrente"_s).setValue(q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Value());
    ins.ParamByName(u"valor"_s).setAsFloat(campos.valor);
    ins.ParamByName(u"tipo"_s).setAsString(QString(tipo));
    ins.ParamByName(u"linha_impressa"_s).setAsString(guardada);
    ins.ParamByName(u"sequencial"_s).setAsInteger(m_sequencia);
    ins.ExecSQL();

    m_falhaPorta = false;
    // Both are enabled although one of them is hidden; ajustaBotoes has already chosen which is
    // visible.
    B_Proximo->setEnabled(true);
    B_Fechar->setEnabled(true);
}

void TF_Liquidacao_Titulo_Autenticacao::B_ProximoClick()
{
    Q_Titulos->Next();
    // Must advance with the cursor, once per title, or the printed number would no longer match
    // the row that Lanca stored for this title.
    ++m_sequencia;
    // Makes the next press the first stamp of the new title, and prevents moving on before it is
    // stamped.
    B_Proximo->setEnabled(false);
    B_Fechar->setEnabled(false);
    mostraTitulo();
    ajustaBotoes();
}

// A failed print returns before the dialog is marked as ending, so it stays open and the summary
// can be printed again with another click.
void TF_Liquidacao_Titulo_Autenticacao::B_FecharClick()
{
    if (m_lancadoDesde == 0)
        abreTotais();
    Query& t = *Q_Totais;
    // A transaction without payment rows prints a total of zero.
    const QString total = valor14(t.IsEmpty() ? 0.0 : t.FieldByName(u"TOTAL_GERAL"_s).AsFloat());
    // The rule starts after 45 spaces; the total line spends 44 characters on the label and one on
    // a space, so the amount also starts at column 46, under the rule.
    QStringList textos{esc("\x0f"), Espacos(45) + ReplicaCaracter(u'-', 15) + QLatin1Char('\n'),
                       AlinhaDireita(u"TOTAL :"_s, 44) + QLatin1Char(' ') + total + QLatin1Char('\n'),
                       u"RESUMO POR TIPO DE BAIXA\n"_s};
    for (t.First(); !t.Eof(); t.Next())
        textos << AlinhaDireita(t.FieldByName(u"DESCRICAO"_s).AsString(), 20) + QLatin1Char(' ')
                + valor14(t.FieldByName(u"VALOR"_s).AsFloat()) + QLatin1Char('\n');
    textos << esc("P") + ReplicaCaracter(u'-', 40) + QLatin1Char('\n');
    if (!imprime(textos))
        return;
    m_falhaPorta = false;
    // Set before the result, because closeEvent refuses to close while it is false.
    m_encerrando = true;
    setModalResult(QDialog::Accepted);
}

// Esc ends here in both cases and does not reach the base class, so before a print failure it does
// nothing. m_abortado tells the caller that the dialog was left this way.
void TF_Liquidacao_Titulo_Autenticacao::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_falhaPorta) {
            m_abortado = true;
            m_encerrando = true;
            setModalResult(QDialog::Rejected);
        }
        event->accept();
        return;
    }
    Form::keyPressEvent(event);
}

// Refuses closing by other means, such as the window system, until "Fechar" or the Esc exit has
// set the flag.
void TF_Liquidacao_Titulo_Autenticacao::closeEvent(QCloseEvent* event)
{
    if (m_encerrando)
        Form::closeEvent(event);
    else
        event->ignore();
}

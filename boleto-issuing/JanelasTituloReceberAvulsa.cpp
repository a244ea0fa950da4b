/*
 * Answers the boleto windows for one title by running a new query on each request, so a column
 * read reflects the database at that moment and nothing is cached. The constructor makes the
 * object the installed implementation and the destructor withdraws it. Column names arrive from
 * callers and become part of the SQL text, so they pass identificador first.
 */
#include "boleto-issuing/JanelasTituloReceberAvulsa.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

JanelasTituloReceberAvulsa::JanelasTituloReceberAvulsa(double titulo, QObject* janela) : QObject(janela), m_titulo(titulo)
{
    setJanelasTituloReceber(this);
}

JanelasTituloReceberAvulsa::~JanelasTituloReceberAvulsa()
{
    // Another object may have been installed since; clearing without this test would remove that
    // one.
    if (janelasTituloReceber() == this)
        setJanelasTituloReceber(nullptr);
}

namespace {
// A column name, never a value: only a plain identifier reaches a statement.
bool identificador(const QString& coluna)
{
    // A column name cannot be a bound parameter, so a name with spaces, quotes or punctuation is
    // refused and the caller gets a null value.
    static const QRegularExpression nome(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return nome.match(coluna).hasMatch();
}
} // namespace

QVariant JanelasTituloReceberAvulsa::TituloAtual(const QString& coluna) const
{
    if (!identificador(coluna))
        return {};
    const QString nome =
        coluna.compare(u"chave"_s, Qt::CaseInsensitive) == 0 ? u"SEQUENCIAL_TITULO_RECEBER"_s : coluna.toUpper();
    Query q(&DataBase());
    q.SQL.setText(u"SELECT %1 FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"_s.arg(nome));
    q.ParamByName(u"TITULO"_s).setAsFloat(m_titulo);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

void JanelasTituloReceberAvulsa::InsereInconsistencia(const QString& mensagem, double titulo)
{
    Query q(&DataBase());
    q.SQL.setText(u"INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
                  "SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, "
                  ":SEQUENCIAL_TITULO_RECEBER, :MENSAGEM)"_s);
    q.ParamByName(u"SEQUENCIAL_TITULO_RECEBER"_s).setAsFloat(titulo);
    q.ParamByName(u"MENSAGEM"_s).setAsString(mensagem);
    q.ExecSQL();
}

int JanelasTituloReceberAvulsa::plano_contas_unificado() const
{
    Query q(&DataBase());
    // MAX without GROUP BY returns one row even from an empty table, and NVL makes it 0, so the
    // field is read without an emptiness test.
    q.SQL.setText(u"SELECT NVL(MAX(PLANO_CONTAS_UNIFICADO), 0) FROM KORVA.CONFIG_KORVA"_s);
    q.Open();
    return static_cast<int>(q.Fields(0).AsInteger());
}

QVariant JanelasTituloReceberAvulsa::ParametroVenda(const QString& coluna)
{
    if (!identificador(coluna))
        return {};
    Query q(&DataBase());
    // The parameters row is found through the title's company; a company without one gives a null
    // value.
    q.SQL.setText(u"SELECT P.%1 FROM KORVA_VEN.PARAMETROS P, KORVA_FIN.TITULO_RECEBER T "
                  "WHERE P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND T.SEQUENCIAL_TITULO_RECEBER = :TITULO"_s.arg(coluna.toUpper()));
    q.ParamByName(u"TITULO"_s).setAsFloat(m_titulo);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

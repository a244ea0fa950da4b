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
    if (janelasTituloReceber() == this)
        setJanelasTituloReceber(nullptr);
}

QVariant JanelasTituloReceberAvulsa::TituloAtual(const QString& coluna) const
{
    // A column name, never a value: only a plain identifier reaches the statement.
    static const QRegularExpression identificador(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    if (!identificador.match(coluna).hasMatch())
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

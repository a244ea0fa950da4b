/*
 * Gives the return grid its columns before there is data, in two steps that walk the same
 * colunasRetorno() list. sqlRetorno turns the names into a one-row statement, and aplicaCampos
 * sets type, width and label once Q_Retorno is open. Keep both on that list, since aplicaCampos
 * looks up each listed name among the statement's columns.
 */
#include "hostsim/windows/ProcessarRetorno.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace {
constexpr auto kSqlLocalizaPagamento = "SELECT SEQUENCIAL_ITEM_PAGAMENTO\n"
                                       "  FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO\n"
                                       " WHERE ID_TITULO_PAGAR_MODALIDADE = :id_titulo_pagar_modalidade";

// The grid's persistent fields: the statement's values are all null, so the form gives each
// column its type and width.
void aplicaCampos(DataSet& ds)
{
    for (const ColunaRetorno& c : colunasRetorno()) {
        Field& f = ds.FieldByName(QString::fromLatin1(c.nome));
        f.DataType = c.tipo;
        f.Size = c.tamanho;
        f.DisplayLabel = QString::fromUtf8(c.titulo);
    }
}
} // namespace

QString ProcessarRetorno::sqlRetorno()
{
    QStringList colunas;
    for (const ColunaRetorno& c : colunasRetorno()) {
        const QString nome = QString::fromLatin1(c.nome);
        // These two columns start at 0 and the others at null, giving "0 PROCESSAR" beside "NULL "
        // plus the name.
        const bool zero = nome == QLatin1String("PROCESSAR") || nome == QLatin1String("AGENDAMENTO");
        colunas << (zero ? QStringLiteral("0 ") : QStringLiteral("NULL ")) + nome;
    }
    return QStringLiteral("SELECT /*PRG# 3756*/ ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL");
}

ProcessarRetorno::ProcessarRetorno(Database* db, QWidget* parent) : TF_Processar_Retorno(db, parent)
{
    Q_Retorno->SQL.setText(sqlRetorno());
    Q_Retorno->AfterOpen = aplicaCampos;
    Q_LocalizaPagamento->SQL.setText(QString::fromUtf8(kSqlLocalizaPagamento));
}

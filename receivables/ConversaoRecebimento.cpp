/*
 * Undoes a receipt conversion through a database package, and previews promissory notes for a list
 * of titles. Both ways of printing meet in ImprimeNotasPromissorias, which hands the titles over
 * in key 0 of the IN-clause table, so that key is filled before the report opens. The conversion's
 * own entry point first turns a conversion key into its destination titles.
 */
#include "receivables/ConversaoRecebimento.h"

#include "framework/reports/TF_Preview.h"
#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/TF_RRelatorioNotaPromissoria.h"

bool CancelaConversaoRecebimento(Database& db, qint64 sequencialConversao)
{
    Query existe(&db);
    // A missing conversion returns false here, before the package is called.
    existe.SQL.setText(QStringLiteral("SELECT COUNT(*) FROM korva_fin.conversao_titulo_receber "
                                      "WHERE sequencial_conversao = :conversao"));
    existe.ParamByName(QStringLiteral("conversao")).setValue(sequencialConversao);
    existe.Open();
    if (existe.Fields(0).AsInteger() == 0)
        return false;
    // A block is undone whole when it fails, inside the caller's transaction or not.
    Query exclui(&db);
    exclui.SQL.setText(QStringLiteral("BEGIN KORVA_FIN.PKG_TITULO_RECEBER.EXCLUI_CONVERSAO(:conversao); END;"));
    exclui.ParamByName(QStringLiteral("conversao")).setValue(sequencialConversao);
    exclui.ExecSQL();
    return true;
}

void ImprimeNotasPromissorias(QWidget* parent, const QList<qint64>& titulos)
{
    // Key 0 is emptied first, so that titles left in it by an earlier use don't join this print.
    LimpaClausulaIn(0);
    for (qint64 titulo : titulos)
        InsereClausulaIn(0, double(titulo));
    TF_RRelatorioNotaPromissoria relatorio;
    relatorio.AbreChaves();
    TF_Preview preview(parent);
    preview.Execute(relatorio);
}

void ImprimeNotasConversao(QWidget* parent, qint64 sequencialConversao)
{
    Query destinos(&DataBase());
    // Items without a destination title are left out; if none remains, the list is empty and the
    // preview still runs.
    destinos.SQL.setText(QStringLiteral("SELECT sequencial_titulo_destino FROM korva_fin.item_conversao_receber "
                                        "WHERE sequencial_conversao = :conversao AND sequencial_titulo_destino IS NOT NULL "
                                        "ORDER BY sequencial_item_conversao"));
    destinos.ParamByName(QStringLiteral("conversao")).setValue(sequencialConversao);
    destinos.Open();
    QList<qint64> titulos;
    for (; !destinos.Eof(); destinos.Next())
        titulos << destinos.Fields(0).AsInteger();
    ImprimeNotasPromissorias(parent, titulos);
}

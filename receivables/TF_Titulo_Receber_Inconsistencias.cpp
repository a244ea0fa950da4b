/*
 * Lists the messages stored for one receivable title in a read-only grid. The constructor joins
 * query, data source and grid without opening anything; Mostra calls Abre to read the title's rows
 * and then shows the window modally.
 */
#include "receivables/TF_Titulo_Receber_Inconsistencias.h"

#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableView>

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QWidget* parent) : TCF_DetailGrid7(parent)
{
    setCaption(QStringLiteral("Detalhes Inconsistência"));
    resize(640, 360);
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    m_inconsistencias = std::make_unique<Query>(&DataBase());
    Q_Inconsistencias = m_inconsistencias.get();
    Q_Inconsistencias->CachedUpdates = true;
    Q_Inconsistencias->SQL.setText(QStringLiteral(
        "select id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem\n"
        "from korva_fin.titulo_receb_inconsistencia\n"
        "where sequencial_titulo_receber = :sequencial_titulo_receber\n"
        "order by id_titulo_receb_inconsistencia"));
    DS_Inconsistencias = new DataSource(Q_Inconsistencias, this);
    view_Inconsistencias = new DBGrid(this);
    view_Inconsistencias->addColumns({
        {.field = QStringLiteral("ID_TITULO_RECEB_INCONSISTENCIA"), .visible = false},
        {.field = QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), .visible = false},
        {.field = QStringLiteral("MENSAGEM"), .caption = QStringLiteral("Inconsistência"), .readOnly = true},
    });
    view_Inconsistencias->setDataSource(DS_Inconsistencias);
    view_Inconsistencias->setReadOnly(true);
    QTableView* tabela = view_Inconsistencias->View();
    // Stretching the message column, wrapping its text and sizing rows to their contents work
    // together so that a long message can be read whole.
    tabela->horizontalHeader()->setStretchLastSection(true);
    tabela->setWordWrap(true);
    tabela->setAlternatingRowColors(true);
    tabela->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ClientLayout()->addWidget(view_Inconsistencias, 1);
}

TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias()
{
    // The grid and then its data source go first, while the query still exists. Left to the parent
    // widget, they would be deleted only after the m_inconsistencias member had been destroyed.
    delete view_Inconsistencias;
    delete DS_Inconsistencias;
}

void TF_Titulo_Receber_Inconsistencias::Abre(const QVariant& sequencial_titulo_receber)
{
    Q_Inconsistencias->Close();
    // The key is bound while the query is closed and takes effect on Open. A null key gives an
    // empty list, since an SQL comparison with null matches no row.
    Q_Inconsistencias->ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(sequencial_titulo_receber);
    Q_Inconsistencias->Open();
}

void TF_Titulo_Receber_Inconsistencias::Mostra(const QVariant& sequencial_titulo_receber)
{
    Abre(sequencial_titulo_receber);
    ShowModal();
}

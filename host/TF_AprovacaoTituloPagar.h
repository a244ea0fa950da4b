// The host's payable-approval window as the library sees it: the titles being approved, whose current
// row is the selected title (CODIGO_EMPRESA, SEQUENCIAL_TITULO_RECEBER of the receivable title behind
// it), the titles of its history (the current row's SEQUENCIAL_TITULO_RECEBER), and the timer that
// refreshes the list. The host creates it, fills the datasets and pauses the timer before the library
// opens a receivable title from it; the library turns the timer back on.
#pragma once

#include <QPointer>
#include <QWidget>

class Database;
class Query;
class QTimer;

class TF_AprovacaoTituloPagar : public QWidget
{
    Q_OBJECT
public:
    /// The datasets are created on db without statements; the host sets them. The window becomes the
    /// global reference F_AprovacaoTituloPagar while it lives.
    explicit TF_AprovacaoTituloPagar(Database* db, QWidget* parent = nullptr);
    ~TF_AprovacaoTituloPagar() override;

    /// The titles to approve; the current row is the selected one.
    Query* Q_Titulos = nullptr;
    /// The titles already approved; the current row gives the receivable title of the history mode.
    Query* Q_Historico = nullptr;
    /// Reloads the list every 300000 ms while enabled.
    QTimer* Timer1 = nullptr;
};

/// The approval window while the host has one; null otherwise.
extern QPointer<TF_AprovacaoTituloPagar> F_AprovacaoTituloPagar;

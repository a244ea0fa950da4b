// The main record dialog: edits one row of its caller's query and saves it, with the query's cached
// changes and the descendant's commit hook, in one database transaction.
#pragma once

#include "framework/DetailGridBase.h"

class QFrame;

class TF_DetailGrid2 : public DetailGridBase
{
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);

    void NovoRegistro(Query& MTable);
    void ExcluiRegistro(Query& MTable);
    void ConsultaRegistro(Query& MTable);

    virtual void Novo();
    virtual void Grava();
    void ExecutaOnExit();

    /// Virtual so that the buttons run a descendant's additions around the base operation.
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    void B_SairClick();

protected:
    /// The base show handler: focuses FirstTabField. Descendants extend it for their field defaults.
    virtual void DetailShow();
    void closeEvent(QCloseEvent* event) override;
};

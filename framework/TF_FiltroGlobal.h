// The filter builder of the browse windows: a selection criterion and an ordering over the columns of
// the caller's query, returned as the statement that applies them. The criterion is checked and its
// literal values bound as parameters (see FilterCriterion.h); a probe of the statement on the
// database must pass before the dialog returns.
#pragma once

#include "framework/Form.h"
#include "platform/db/Query.h"

#include <QVariantList>

class PageControl;
class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class SpeedButton;
class TabSheet;
class ToolBar;

class TF_FiltroGlobal : public Form
{
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);

    Query* MTable = nullptr;
    QString StrWhere;
    QString ResultCommand;
    /// One row per parameter of the statement: value, name, data type (FieldType as a number). After
    /// OK also the criterion's literal values.
    QList<QVariantList> ParametersValues;
    int ParametersCount = 0;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_OK = nullptr;
    SpeedButton* B_Cancela = nullptr;
    Query Query1;
    PageControl* PageControl1 = nullptr;
    TabSheet* TabSheet1 = nullptr;
    TabSheet* TabSheet2 = nullptr;
    QListWidget* ListFieldWhere = nullptr;
    QPlainTextEdit* MemoWhere = nullptr;
    SpeedButton* SpeedButton1 = nullptr;  // Limpar
    SpeedButton* SpeedButton2 = nullptr;  // Restaurar
    SpeedButton* SpeedButton3 = nullptr;  // =
    SpeedButton* SpeedButton4 = nullptr;  // (
    SpeedButton* SpeedButton5 = nullptr;  // )
    SpeedButton* SpeedButton6 = nullptr;  // <>
    SpeedButton* SpeedButton7 = nullptr;  // Iniciado por
    SpeedButton* SpeedButton8 = nullptr;  // OU
    SpeedButton* SpeedButton9 = nullptr;  // E
    SpeedButton* SpeedButton10 = nullptr; // Finalizado por
    SpeedButton* SpeedButton11 = nullptr; // Contendo
    SpeedButton* SpeedButton12 = nullptr; // Período
    SpeedButton* SpeedButton13 = nullptr; // <=
    SpeedButton* SpeedButton14 = nullptr; // <
    SpeedButton* SpeedButton15 = nullptr; // >=
    SpeedButton* SpeedButton16 = nullptr; // >
    QListWidget* ListFieldOrder = nullptr;
    QListWidget* ListFieldOrderSelect = nullptr;
    SpeedButton* B_adiciona = nullptr;
    SpeedButton* B_Remove = nullptr;
    QCheckBox* ckDesc = nullptr;

    /// The statement to run: ResultCommand after OK (also hidden), else the query's statement as it is.
    QString Filtro(Query& MainTable, bool Oculto);

    QString MemoText() const;
    void setMemoText(const QString& text);
    /// The ordering list as comma text, as the browse window keeps it.
    QString OrderCommaText() const;
    void setOrderCommaText(const QString& text);

    void Expressao(const QString& titulo, const QString& operador);
    void ExpressaoLike(int tipo);
    void Periodo();
    /// The value as an SQL literal for the selected field; an invalid date is reported and aborts.
    QString FormataValor(const QString& valor);

    void B_OKClick();
    void B_CancelaClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void B_adicionaClick();
    void B_RemoveClick();

private:
    void CreateControls();
    QString selectedField() const;
    /// The value box's prompt: the selected field and the operator.
    QString prompt(const QString& operador) const;
    void append(const QString& text);
    [[noreturn]] void erroNoFiltro(const QString& detail);
    int m_statementParams = 0;
};

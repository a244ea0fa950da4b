// Twin of TF_DetailGrid2 with translated texts, a delete that may skip its question and title-click
// sorting. Its operations are plain: descendants extend the handlers, not Novo or Grava.
#pragma once

#include "framework/Form.h"
#include "framework/TF_DetailGrid2.h"

class DBGrid;
class GridColumn;
class LangTranslator;

class TF_DetailGrid5 : public DetailGridBase
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);

    QWidget* Template_Separator1 = nullptr;
    QWidget* Template_Separator2 = nullptr;
    /// The window's texts in Portuguese, Spanish and English, following the library's language.
    LangTranslator* siLangTranslator = nullptr;

    void NovoRegistro(Query& MTable);
    /// Pergunta false takes Retorno as the answer (6, Yes, deletes).
    void ExcluiRegistro(Query& MTable, bool Pergunta = true, int Retorno = 6);
    void ConsultaRegistro(Query& MTable);

    void Novo();
    void Grava();
    void ExecutaOnExit();

    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    /// Sorts the column's query by the column's field (see TF_Consult_Form5).
    void CliqueTitulo(GridColumn* Column);

protected:
    /// The base show handler: focuses FirstTabField. Descendants extend it for their field defaults.
    virtual void DetailShow();
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateTexts();
};

// A planned new title of a conversion or promissory payment type: one row of the editor's planned-title
// dataset, with the lookups of its codes. Saving and the checks of the row are the record dialog's and
// the editor's.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <QString>

class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class QLabel;
class SpeedButton;
class TF_Liquidacao_Titulo_Detalhe;

class TF_Liquidacao_Titulo_Detalhe_Conversao : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Liquidacao_Titulo_Detalhe_Conversao(TF_Liquidacao_Titulo_Detalhe& editor);
    ~TF_Liquidacao_Titulo_Detalhe_Conversao() override;

    /// A code edit with its search button and the description beside it.
    struct Pesquisa
    {
        DBEdit* codigo = nullptr;
        SpeedButton* botao = nullptr;
        DBText* descricao = nullptr;
    };
    Pesquisa Local, Empresa, Especie, Agente, Empenho, EspecieCobranca, Banco, Moeda, Emitente;
    QLabel* lblEmpenho = nullptr;
    DBEdit* dbNumero = nullptr;
    DBDateEdit* dbEmissao = nullptr;
    DBDateEdit* dbVencimentoOriginal = nullptr;
    DBDateEdit* dbVencimento = nullptr;
    DBEdit* dbValor = nullptr;
    DBEdit* dbMulta = nullptr;
    DBEdit* dbMoraDiaria = nullptr;
    DBEdit* dbDesconto = nullptr;
    DBDateEdit* dbDataDesconto = nullptr;
    DBEdit* dbDespesas = nullptr;
    DBEdit* dbNumeroTituloBanco = nullptr;
    DBMemo* dbObservacao = nullptr;
    DBEdit* dbChave = nullptr;
    DBRadioGroup* rgOrigem = nullptr;

    /// The search of a code edit (its button, or F3 while the button is enabled).
    void Pesquisar(const Pesquisa& p);
    /// Leaving a code edit: its description (and, for the currency, the money masks).
    void SaiCodigo(const Pesquisa& p);
    void dbVencimentoOriginalExit();
    void dbDescontoEnter();
    void dbDataDescontoEnter();

protected:
    void DetailShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    bool editando() const;
    void mascaraMoeda();
    TF_Liquidacao_Titulo_Detalhe& m_editor;
};

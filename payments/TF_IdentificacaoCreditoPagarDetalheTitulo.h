// One settlement of a supplier credit, edited over the credit window's Q_Titulo: gross, two additions
// and two discounts with their ledger accounts, and the net. Tag 0: a settlement added through the
// dialog (its link is written by the commit hook); 1: saved without showing it, or a modification.
#pragma once

#include "framework/TF_DetailGrid2.h"

class DBEdit;
class DBText;
class SpeedButton;
class TF_IdentificacaoCreditoPagarDetalhe;

class TF_IdentificacaoCreditoPagarDetalheTitulo : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_IdentificacaoCreditoPagarDetalheTitulo(TF_IdentificacaoCreditoPagarDetalhe& janela,
                                                       QWidget* parent = nullptr);

    int Tag = 0;
    double v_conta_acrescimo1 = 0, v_conta_acrescimo2 = 0, v_conta_desconto1 = 0, v_conta_desconto2 = 0;

    DBText* lbEspecie = nullptr;
    DBText* lbNumero = nullptr;
    DBText* lbVencimento = nullptr;
    DBText* lbValor = nullptr;
    DBText* lbValorAberto = nullptr;
    DBText* lbDataBase = nullptr;
    DBText* lbValorAbertoDia = nullptr;
    DBText* lbDataDia = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr;
    DBEdit *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr;
    SpeedButton *b_ca1 = nullptr, *b_ca2 = nullptr, *b_cd1 = nullptr, *b_cd2 = nullptr;
    DBText *lbContaCA1 = nullptr, *lbContaCA2 = nullptr, *lbContaCD1 = nullptr, *lbContaCD2 = nullptr;
    DBText* lbLiquido = nullptr;

    /// The gross and the four amount edits writable (window colour) or read-only (button face).
    void ValoresEditaveis(bool editaveis);

    void Atualiza_Valor();
    /// Account exits and search buttons by slot: 0, 1 additions, 2, 3 discounts.
    void ContaExit(int slot);
    void ContaClick(int slot);
    void AplicaContaPadrao(int slot, double padrao);
    void SairClick();

    /// Runs inside the save or delete transaction: the link of a settlement added through the dialog,
    /// then the credit's identification.
    void GravaIdentificacaoCredito(bool excluindo);

protected:
    void DetailShow() override;

private:
    void CreateControls();

    TF_IdentificacaoCreditoPagarDetalhe& m_janela;
    DBEdit* m_valor[4] = {};
    DBEdit* m_conta[4] = {};
    SpeedButton* m_busca[4] = {};
};

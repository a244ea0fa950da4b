// The settlement-values dialogs of one title or cheque of credit identification: over the values'
// rows, the rows that name the document (its number, due date, value, open value at two dates and the
// suggestion), and the showing that enables the values by the company's parameters. Each dialog says
// which document, row and program tag it has.
#pragma once

#include "liquidation/DialogoValoresBaixa.h"

#include <QString>

class QLabel;

class DialogoBaixaDocumento : public DialogoValoresBaixa
{
    Q_OBJECT
public:
    /// The values' mode switch, then the suggestion.
    void Verifica_Opcao() override;

    /// "number-species" of a cheque row; the number alone when the cheque has no species.
    static QString NumeroCheque(const Query& linha);
    /// "species-number" of a title row.
    static QString NumeroTitulo(const Query& linha);

protected:
    /// prg: the program tag of the parameters and account search; soAtivas: the search offers active
    /// accounts only.
    DialogoBaixaDocumento(const char* prg, bool soAtivas, QWidget* parent);

    struct Documento
    {
        /// "Cheque" or "Título", beside the number.
        QString rotulo;
        const char* vencimento;
        /// The date of the open value at the credit's date.
        const char* dataAberto;
        /// A "Cliente" row under the number.
        bool cliente = false;
        /// Amounts and dates in framed boxes of fixed widths, instead of plain text.
        bool emCaixas = false;
        /// Shown beside the value (a title's exchange rate).
        QWidget* aoLadoDoValor = nullptr;
    };
    /// The document's rows over ds, the suggestion and the value rows as the dialog's body; returns
    /// the label of the document's number.
    QLabel* CriaCorpo(const Documento& d, DataSource* ds);
    /// The suggestion; nothing is suggested for a document without an open value.
    void Sugestao();
    /// The showing: mode switch, first field, the base's showing; the values enabled by the company's
    /// parameters when podeHabilitar, else all disabled (the opener controls them).
    void MostraValores(bool podeHabilitar);
    QString PesquisaConta() const override;
    /// The company's parameter row of the dialog's program (default accounts, slots allowed).
    QString Parametros() const;

private:
    const char* m_prg;
    bool m_soAtivas;
};

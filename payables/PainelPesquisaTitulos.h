// The search panel over a register of titles: company, field, operator and content in a row, the
// letter-case choice and the situation boxes under them, the search button at the row's end.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

struct DesenhoPesquisaTitulos
{
    /// Captions with their accelerators, which differ between the registers.
    QString empresa;
    QString conteudo;
    QString minusculas;
    QString identico;
    QString pesquisa;
    int larguraEmpresa = 0;
    int larguraCampo = 0;
    /// The items of the field list, in order.
    QStringList campos;
    /// The situation boxes, in order; the first starts ticked.
    QStringList situacoes;
};

struct PainelPesquisaTitulos
{
    QGroupBox* painel = nullptr;
    QComboBox *empresa = nullptr, *campo = nullptr, *operador = nullptr;
    QLineEdit* conteudo = nullptr;
    QRadioButton *maiusculas = nullptr, *minusculas = nullptr, *identico = nullptr;
    QList<QCheckBox*> situacoes;
    QPushButton* pesquisa = nullptr;
};

/// The panel as a child of dono; the caller places it and connects its controls.
PainelPesquisaTitulos CriaPainelPesquisaTitulos(QWidget* dono, const DesenhoPesquisaTitulos& desenho);

/// The panel's controls under the names both registers give them.
class ControlesPesquisaTitulos
{
public:
    /// Company, field and operator.
    QComboBox *Combo_Empresa = nullptr, *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton *RadioMaiuscula = nullptr, *RadioMinuscula = nullptr, *RadioIdentico = nullptr;
    /// "Abertos", "Liquidados", "Vencidos".
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QPushButton* B_Pesquisa = nullptr;

protected:
    /// Keeps the panel's controls (the first three situations as CheckBox1 to 3); returns the panel
    /// for placing.
    QGroupBox* GuardaPainelPesquisa(const PainelPesquisaTitulos& p);
};

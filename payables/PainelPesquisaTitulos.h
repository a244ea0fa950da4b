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

/// The panel's controls under the names both registers give them (CheckBox4 where the register has
/// a fourth situation); the panel itself is returned for placing.
template <class Registro>
QGroupBox* AtribuiPainelPesquisa(Registro& r, const PainelPesquisaTitulos& p)
{
    r.Combo_Empresa = p.empresa;
    r.ComboBox1 = p.campo;
    r.ComboBox2 = p.operador;
    r.Word_Search = p.conteudo;
    r.RadioMaiuscula = p.maiusculas;
    r.RadioMinuscula = p.minusculas;
    r.RadioIdentico = p.identico;
    r.CheckBox1 = p.situacoes.value(0);
    r.CheckBox2 = p.situacoes.value(1);
    r.CheckBox3 = p.situacoes.value(2);
    if constexpr (requires { r.CheckBox4; })
        r.CheckBox4 = p.situacoes.value(3);
    r.B_Pesquisa = p.pesquisa;
    return p.painel;
}

/*
 * Builds the search panel that registers of titles share and hands its controls over in a struct
 * of plain pointers. CriaPainelPesquisaTitulos lays everything out from the captions, widths and
 * lists it is given; GuardaPainelPesquisa then copies the pointers into the members a register
 * works with. Qt parentage owns the widgets, so the pointers are valid only while the panel lives.
 */
#include "payables/PainelPesquisaTitulos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

PainelPesquisaTitulos CriaPainelPesquisaTitulos(QWidget* dono, const DesenhoPesquisaTitulos& desenho)
{
    PainelPesquisaTitulos p;
    auto* painel = p.painel = new QGroupBox(dono);
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(8, 6, 8, 6);
    grade->setHorizontalSpacing(8);
    // The company and operator lists stay empty here; only the field list gets its items from
    // desenho.
    p.empresa = new QComboBox(painel);
    p.empresa->setMinimumWidth(desenho.larguraEmpresa);
    p.campo = new QComboBox(painel);
    p.campo->addItems(desenho.campos);
    p.campo->setMinimumWidth(desenho.larguraCampo);
    p.operador = new QComboBox(painel);
    p.operador->setMinimumWidth(110);
    p.conteudo = new QLineEdit(painel);
    p.conteudo->setMinimumWidth(220);
    const auto rotulo = [painel](const QString& texto, QWidget* buddy) {
        auto* l = new QLabel(texto, painel);
        l->setBuddy(buddy);
        return l;
    };
    grade->addWidget(rotulo(desenho.empresa, p.empresa), 0, 0);
    grade->addWidget(p.empresa, 1, 0);
    grade->addWidget(rotulo(QStringLiteral("&Campo"), p.campo), 0, 1);
    grade->addWidget(p.campo, 1, 1);
    grade->addWidget(rotulo(QStringLiteral("&Operador"), p.operador), 0, 2);
    grade->addWidget(p.operador, 1, 2);
    grade->addWidget(rotulo(desenho.conteudo, p.conteudo), 0, 3);
    grade->addWidget(p.conteudo, 1, 3);
    auto* caixa = new QHBoxLayout;
    p.maiusculas = new QRadioButton(QStringLiteral("&Maiúsculas"), painel);
    p.minusculas = new QRadioButton(desenho.minusculas, painel);
    p.identico = new QRadioButton(desenho.identico, painel);
    p.maiusculas->setChecked(true);
    // Radio buttons under one parent exclude each other by default, so no button group is needed;
    // the check boxes beside them stay independent.
    for (QRadioButton* r : {p.maiusculas, p.minusculas, p.identico})
        caixa->addWidget(r);
    caixa->addSpacing(16);
    for (const QString& situacao : desenho.situacoes)
        p.situacoes.append(new QCheckBox(situacao, painel));
    if (!p.situacoes.isEmpty())
        p.situacoes.first()->setChecked(true);
    for (QCheckBox* c : p.situacoes)
        caixa->addWidget(c);
    caixa->addStretch(1);
    // addLayout gives the parentless row its owner. It spans columns 0 to 3, leaving column 4 to
    // the search button.
    grade->addLayout(caixa, 2, 0, 1, 4);
    p.pesquisa = new QPushButton(desenho.pesquisa, painel);
    p.pesquisa->setMinimumWidth(100);
    grade->addWidget(p.pesquisa, 1, 4);
    grade->setColumnStretch(3, 1);
    return p;
}

QGroupBox* ControlesPesquisaTitulos::GuardaPainelPesquisa(const PainelPesquisaTitulos& p)
{
    Combo_Empresa = p.empresa;
    ComboBox1 = p.campo;
    ComboBox2 = p.operador;
    Word_Search = p.conteudo;
    RadioMaiuscula = p.maiusculas;
    RadioMinuscula = p.minusculas;
    RadioIdentico = p.identico;
    // value() yields null past the end of the list, so a panel with two situations leaves
    // CheckBox3 null.
    CheckBox1 = p.situacoes.value(0);
    CheckBox2 = p.situacoes.value(1);
    CheckBox3 = p.situacoes.value(2);
    B_Pesquisa = p.pesquisa;
    return p.painel;
}

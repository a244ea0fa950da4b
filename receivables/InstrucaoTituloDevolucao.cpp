/*
 * Builds the instruction window over a returned order's titles and can run it modally. The window
 * keeps a pointer to the caller's return state, so that state must outlive it. The global
 * F_Instrucao_Titulo points at the window once it is made; the modal path clears it at the end,
 * while a caller of the preparing function alone has to clear it itself.
 */
#include "receivables/InstrucaoTituloDevolucao.h"

#include "framework/routines/Consultas.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/DevolucaoMercadoriaEstado.h"
#include "receivables/TF_Instrucao_Titulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

std::unique_ptr<TF_Instrucao_Titulo> PreparaInstrucaoTituloDevolucao(QWidget* dono, DevolucaoMercadoriaEstado& devolucao,
                                                                     const QString& sqlTitulos,
                                                                     const QVariant& codigoInstrucao,
                                                                     const EscolhaInstrucaoDevolucao& escolha)
{
    auto janela = std::make_unique<TF_Instrucao_Titulo>(dono);
    F_Instrucao_Titulo = janela.get();
    janela->devolucao = true;
    janela->F_DevolucaoMercadoria = &devolucao;
    Query* q = janela->Q_Titulo;
    q->Close();
    q->SQL.setText(sqlTitulos);
    // The return's own order is read even when escolha names another, since value_or evaluates its
    // argument first.
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(escolha.sequencialPedido.value_or(devolucao.sequencialPedido()));
    q->Open();
    for (QWidget* w : std::initializer_list<QWidget*>{janela->ComboBox1, janela->ComboBox2, janela->B_Pesquisa})
        w->setEnabled(false);
    if (escolha.travaSelecao)
        for (QWidget* w : std::initializer_list<QWidget*>{janela->CheckBox1, janela->DBLookupComboBox1, janela->b_seleciona})
            w->setEnabled(false);
    // A null code leaves the box empty instead of showing 0.
    janela->Edit_Instrucao->setText(codigoInstrucao.isNull() ? QString() : QString::number(codigoInstrucao.toLongLong()));
    janela->Lb_Instrucao->setText(BuscaValor(QStringLiteral("KORVA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                             QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), {}, codigoInstrucao)
                                      .toString());
    return janela;
}

void AbreInstrucaoTituloDevolucao(QWidget* dono, DevolucaoMercadoriaEstado& devolucao, const QString& sqlTitulos,
                                  const QVariant& codigoInstrucao, const EscolhaInstrucaoDevolucao& escolha)
{
    auto janela = PreparaInstrucaoTituloDevolucao(dono, devolucao, sqlTitulos, codigoInstrucao, escolha);
    // Clears the global on every way out, an exception from ShowModal included. Declared after
    // janela, it is destroyed first, so the global is already null when the window is deleted.
    struct Solta
    {
        ~Solta() { F_Instrucao_Titulo = nullptr; }
    } solta;
    janela->ShowModal();
}

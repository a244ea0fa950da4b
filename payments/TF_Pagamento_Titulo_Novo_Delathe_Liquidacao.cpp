#include "payments/TF_Pagamento_Titulo_Novo_Delathe_Liquidacao.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Pagamento_Titulo_Novo_Delathe_Liquidacao::TF_Pagamento_Titulo_Novo_Delathe_Liquidacao(double transacao, QWidget* parent)
    : Form(parent), id_transacao_pagamento(transacao)
{
    setObjectName(QStringLiteral("F_Pagamento_Titulo_Novo_Delathe_Liquidacao"));
    setCaption(QStringLiteral("Detalhes da Liquidação por Compensação Financeira (Encontro de Contas)"));
    resize(980, 560);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 6, 6, 6);
    const QString valor = QStringLiteral(",0.00");
    const auto grade = [&](const QString& titulo, const QString& chave, const QString& pessoa, const QString& liquidado) {
        auto* grupo = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(grupo);
        auto* g = new DBGrid(grupo);
        g->addColumns({
            {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60},
            {.field = chave, .caption = QStringLiteral("Chave"), .width = 70},
            {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 100},
            {.field = QStringLiteral("DATA_EMISSAO"), .caption = QStringLiteral("Emissão"), .width = 80,
             .displayFormat = QStringLiteral("dd/mm/yyyy")},
            {.field = pessoa == QLatin1String("Fornecedor") ? QStringLiteral("FAVORECIDO") : QStringLiteral("CLIENTE"),
             .caption = pessoa, .width = 260},
            {.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 50},
            {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 110, .displayFormat = valor,
             .footer = GridSummary::Sum, .footerFormat = valor},
            {.field = QStringLiteral("VALOR_LIQUIDO"), .caption = liquidado, .width = 190, .displayFormat = valor,
             .footer = GridSummary::Sum, .footerFormat = valor},
        });
        g->setShowFooter(true);
        g->setReadOnly(true);
        l->addWidget(g);
        corpo->addWidget(grupo, 1);
        return g;
    };
    cxGridDetalhe = grade(QStringLiteral(" Detalhes "), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("Fornecedor"),
                          QStringLiteral("Valor Liquidado Compensação"));
    cxGridCompensacao = grade(QStringLiteral(" Título a Receber Compensados "), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                              QStringLiteral("Cliente"), QStringLiteral("Valor Liquidado"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    B_Sair = new SpeedButton(QStringLiteral("&Sair"));
    B_Sair->setFixedSize(80, 24);
    rodape->addWidget(B_Sair);
    corpo->addLayout(rodape);
    ClientLayout()->addLayout(corpo, 1);
    connect(B_Sair, &SpeedButton::clicked, this, guarded([this] { B_SairClick(); }));
}

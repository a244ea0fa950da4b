// Stand-in for the goods-return wizard until merchandise returns are built: the receivable-title
// detail window makes it only to read whether the title being edited comes from a return.
#pragma once

#include <QWidget>

class TF_DevolucaoMercadoriaAssistente : public QWidget
{
public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget* parent = nullptr) : QWidget(parent, Qt::Window)
    {
        setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    }
    /// The title is being made by a goods return; never set while returns are not built.
    bool titulo_devolucao = false;
};

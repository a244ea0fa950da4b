// The host's invoice window, as the duplicata printers see it: the duplicata query and the
// statements it is rebuilt from, the invoice row, the load-list check, the amount-in-words
// component with its four fields, the text printer, the observation query and the
// special-conditions clause asked once per window. The host creates it and keeps it alive.
#pragma once

#include "framework/text/TExtenso.h"
#include "platform/db/Query.h"
#include "platform/textprint/TRDprint.h"

#include <QString>
#include <QWidget>

class Database;

class TF_Nota_Saida : public QWidget
{
    Q_OBJECT
public:
    /// The datasets are created on db without statements; the host sets them.
    explicit TF_Nota_Saida(Database* db, QWidget* parent = nullptr);
    ~TF_Nota_Saida() override;

    /// Rebuilt and read row by row by the duplicata printers.
    Query* Q_Duplicata = nullptr;
    /// The duplicata query's base statement; its alias nf is the invoice table.
    QString SQL_Duplicata;
    /// The window's current invoice; SEQUENCIAL_ROMANEIO is its load list.
    Query* Q_Nota_Saida = nullptr;
    /// Parameter SEQUENCIAL_ROMANEIO, result column QUANTIDADE.
    Query* Q_Verifica_Romaneio = nullptr;
    /// Its statement replaces SQL_Duplicata when the load-list check asks for it.
    Query* Q_Duplicata_Romaneio = nullptr;
    /// Parameter sequencial_titulo_receber once rewritten.
    Query* Q_Observacao = nullptr;

    TExtenso Extenso;
    QString ExtensoTotal;
    QString ExtensoLinha1;
    QString ExtensoLinha2;
    QString ExtensoLinha3;

    TRDprint RDprint;

    /// Empty or the late-charge clause; asked once, then CondicoesPerguntadas is set.
    QString CondicoesEspeciais;
    bool CondicoesPerguntadas = false;
};

// Fixture: the bank window as F_Banco over a few banks, its dialog at hand, the dialog service scripted.
#pragma once

#include "tests/framework/FrameworkTest.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class TF_Banco;
class TF_Banco_Detalhe;
class Query;

class BancoTest : public FrameworkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The dialog on bank codigo in edit state, its show handler run, as the browse window's Altera does.
    void alteraBanco(int codigo);
    /// A bar-code type of bank with count field-map rows; returns its id.
    qint64 tipoComCampos(int banco, const QString& descricao, int campos, int padrao = 0);

    /// Answers the next search dialog as a clerk would: the values of column listado are kept in
    /// listados, then the row whose column escolha holds valor is chosen (a null valor cancels).
    void respondePesquisa(const QString& listado, QStringList& listados, const QString& escolha, const QVariant& valor);

    std::unique_ptr<TF_Banco> banco;
    TF_Banco_Detalhe* detalhe = nullptr;
    Query* Q_Banco = nullptr;
};

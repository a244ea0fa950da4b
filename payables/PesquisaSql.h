// The shared search dialog over a statement its caller wrote, and the field a chosen code goes to.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class DataSet;
class QWidget;
class TF_PesquisaGlobal;

/// The shared search (or one of its own over dono, kept in proprio) made ready on sql; the caller
/// binds its parameters and opens it.
TF_PesquisaGlobal& PreparaPesquisaSql(QWidget* dono, std::unique_ptr<TF_PesquisaGlobal>& proprio, const QString& sql,
                                      int resultado, bool palavras);

/// Opens the shared search (or one of its own over dono) on sql with those parameters; the chosen
/// row's column resultado (1-based), null when cancelled. palavras: the search types words.
QVariant PesquisaSql(QWidget* dono, const QString& sql, int resultado, bool palavras,
                     const QVariantMap& parametros = {});

/// Writes a chosen value to campo of tabela, putting a browsing row in edit first.
void GravaEscolha(DataSet& tabela, const QString& campo, const QVariant& escolhido);

// A recording stand-in for the third-party boleto component: it keeps every member written and every
// call, and writes them out as one record of "member=value" lines for golden comparisons.
#pragma once

#include "boleto-issuing/ComponenteBoleto.h"

#include <QStringList>

#include <memory>

struct GravacaoComponente
{
    QStringList chamadas;
    /// The record at each ImprimeBoletosSemPreview.
    QStringList impressoes;
    QString mascaraNossoNumero = QStringLiteral("10");
};

class ComponenteBoletoGravador : public ComponenteBoleto::TContaCorrente, private ComponenteBoleto::TDocumentosCobranca
{
public:
    explicit ComponenteBoletoGravador(std::shared_ptr<GravacaoComponente> g) : m_g(std::move(g)) {}

    QString MascaraNossoNumero() override
    {
        m_g->chamadas << QStringLiteral("MascaraNossoNumero");
        return m_g->mascaraNossoNumero;
    }
    ComponenteBoleto::TDocumentosCobranca& DocumentosCobranca() override { return *this; }
    void ImprimeBoletosSemPreview() override
    {
        m_g->chamadas << QStringLiteral("ImprimeBoletosSemPreview");
        m_g->impressoes << registro();
    }

    /// Every member written, one "name=value" per line, in the component's member order.
    QString registro() const;

    /// Installs a factory of recorders that report to g; the guard restores the stand-in.
    struct Instalado
    {
        explicit Instalado(std::shared_ptr<GravacaoComponente> g);
        ~Instalado();
    };

private:
    void Clear() override
    {
        m_g->chamadas << QStringLiteral("DocumentosCobranca.Clear");
        m_documentos.clear();
    }
    ComponenteBoleto::TDocumentoCobranca& Add() override
    {
        m_g->chamadas << QStringLiteral("DocumentosCobranca.Add");
        m_documentos.push_back(std::make_unique<ComponenteBoleto::TDocumentoCobranca>());
        return *m_documentos.back();
    }

    std::shared_ptr<GravacaoComponente> m_g;
    std::vector<std::unique_ptr<ComponenteBoleto::TDocumentoCobranca>> m_documentos;
};

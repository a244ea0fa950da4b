// Fixture: the payment modality window over title 11 of the payable register, the detail window
// bound to it, and the modality rows (M) of that title.
#pragma once

#include "tests/payables/TituloPagarTest.h"

#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include <QStringList>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

class ModalidadeJanelaFixture : public TituloPagarTest
{
protected:
    /// Banks that send electronic payments, each in its layout.
    void bancosPagFor(std::initializer_list<std::pair<int, const char*>> bancos)
    {
        for (const auto& [banco, leiaute] : bancos)
            exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                 "VALUES (:B, :N, :L, 'x')"_s,
                 {{u"B"_s, banco}, {u"N"_s, u"Banco %1"_s.arg(banco)}, {u"L"_s, QString::fromLatin1(leiaute)}});
    }

    /// Title 11 (value 100) found in the register, the detail window on it, its modality rows read and
    /// the modality window made.
    void abreModalidade()
    {
        titulo({.chave = 11, .valor = 100});
        registro->FormShow();
        EXPECT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 11));
        detalhe = F_Titulo_Pagar_Detalhe;
        detalhe->MainTable = Q;
        M = detalhe->Q_Titulo_Modalidade;
        ModalidadeTitulo::Abre(*detalhe);
        janela = &TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
    }

    /// A stored modality row of title 11 (value 10) with these columns, read again and made current.
    void linhaGravada(int id, const QVariantMap& campos)
    {
        QVariantMap c = {{u"ID_TITULO_PAGAR_MODALIDADE"_s, id}, {u"SEQUENCIAL_TITULO_PAGAR"_s, 11}, {u"VALOR"_s, 10}};
        c.insert(campos);
        QStringList nomes, marcas;
        for (auto it = c.cbegin(); it != c.cend(); ++it) {
            nomes << it.key();
            marcas << u':' + it.key();
        }
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (%1) VALUES (%2)"_s.arg(nomes.join(u", "_s),
                                                                                     marcas.join(u", "_s)),
             c);
        ModalidadeTitulo::Abre(*detalhe);
        EXPECT_TRUE(M->Locate(u"ID_TITULO_PAGAR_MODALIDADE"_s, id));
    }

    /// Shows the window on the current row put in edit, or on a new row with these columns.
    void mostra(const QVariantMap& novo = {}, bool inserir = false)
    {
        if (inserir) {
            M->Insert();
            for (auto it = novo.cbegin(); it != novo.cend(); ++it)
                M->FieldByName(it.key()).setValue(it.value());
        } else {
            M->Edit();
        }
        janela->MainTable = M;
        janela->FormShow();
    }

    QVariant valor(const char* campo) { return M->FieldByName(QString::fromLatin1(campo)).Value(); }

    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
    TF_Titulo_Pagar_Detalhe_Modalidade* janela = nullptr;
    Query* M = nullptr;
};

// What the instruction batch reads of the goods-return window while that window has it open: the
// kind and choice of the return, its weight break, the company's full-return instruction, the item
// totals, the commission composition, the order and whether it is grouped, and the return's key.
// The goods-return window implements it; tests give their own.
#pragma once

#include <QString>
#include <QVariant>

class DevolucaoMercadoriaEstado
{
public:
    /// Return kinds, in the order of the window's kind choice.
    enum Tipo {
        Devolucao = 0,
        Refaturamento = 1,
        Instrucoes = 2,
        Bonificacao = 3,
        RetornoBonificacao = 4,
        DevolucaoRejeitada = 5,
        Classificacao = 6,
        DevolucaoTituloPagar = 7,
        DevolucaoAbatimentoOutraVenda = 8,
    };
    /// Partial or full return.
    enum Escolha { Parcial = 0, Integral = 1 };

    /// Totals over every item of the return.
    struct Totais
    {
        double TOTAL_DESCONTO = 0;
        double TOTAL_DESCONTO_2 = 0;
        double TOTAL_VALOR_ICMS_ST = 0;
        double TOTAL_GERAL = 0;
        double DESCONTO_SOBREPRECO = 0;
    };

    virtual ~DevolucaoMercadoriaEstado() = default;

    virtual int tipo() const = 0;
    virtual int escolha() const = 0;
    /// "Quebra de Peso" checked.
    virtual bool quebraPeso() const = 0;
    /// The company's full-return instruction code (codigo_instrucao_integral of its parameters).
    virtual QVariant codigoInstrucaoIntegral() const = 0;
    virtual Totais totais() const = 0;
    /// COMPOSICAO of the representative's commission type.
    virtual QString composicao() const = 0;
    /// The returned order's key.
    virtual double sequencialPedido() const = 0;
    /// 1 when the return concerns a grouped order.
    virtual int pedidoAgrupado() const = 0;
    /// The goods return's key.
    virtual double idDevolucaoPedido() const = 0;
};

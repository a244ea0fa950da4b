-- Banrisul, Safra, Sofisa and Sicoob: the further launch forms, purposes and TED purposes their tabs
-- act on. A new row's defaults write "3" and "20" (DOC purpose), "5" (TED purpose) and "01"
-- (service-type complement) as they stand, so the lookups list those codes as written.
INSERT INTO "KORVA_FIN.DESCRICAO_MODALIDADE_PAGTO" (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES
    (637, '04', 'Cartão Salário'), (637, '19', 'Tributo - IPTU/Prefeituras'), (637, '20', 'Pagamento com Autenticação'),
    (637, '21', 'Tributo - DARJ'), (637, '22', 'Tributo - GARE-SP ICMS'), (637, '23', 'Tributo - GARE-SP DR'),
    (637, '24', 'Tributo - GARE-SP ITCMD'), (637, '25', 'Tributo - IPVA'), (637, '26', 'Tributo - Licenciamento'),
    (637, '27', 'Tributo - DPVAT'), (637, '44', 'TED para Transferência de Conta Investimento'),
    (637, '50', 'Débito em Conta Corrente'), (637, '70', 'Extrato para Gestão de Caixa');

INSERT INTO "KORVA_FIN.FINALIDADE_DOC_PAGTO" (CODIGO_BANCO, FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC) VALUES
    (41, '3', 'Pagamento de Duplicata/Títulos'), (41, '10', 'Transferência Internacional em Real'),
    (637, '3', 'Pagamento de Duplicata/Títulos'), (637, '10', 'Transferência Internacional em Real'),
    (756, '3', 'Pagamento de Duplicata/Títulos'), (756, '10', 'Transferência Internacional em Real');

INSERT INTO "KORVA_FIN.COMP_TIPO_SERVICO_PAGTO" (CODIGO_BANCO, COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO) VALUES
    (637, '01', 'Crédito em Conta'), (756, '01', 'Crédito em Conta');

INSERT INTO "KORVA_FIN.FINALIDADE_TED_PAGTO" (CODIGO_BANCO, FINALIDADE_TED, DESCRICAO_FINALIDADE_TED) VALUES
    (41, '5', 'Pagamento de Fornecedores'), (637, '5', 'Pagamento de Fornecedores'),
    (756, '5', 'Pagamento de Fornecedores');

-- The due date of a pre-dated cheque movement (the cheque printers date such a cheque with it).
ALTER TABLE "KORVA_FIN.MOVIMENTO_BANCARIO" ADD COLUMN DATA_VENCIMENTO DATE;

/*
 * Collects the rules of all the family tables into the registry's list, in the order given here.
 * It stores addresses, so the tables must outlive the registry.
 */
#include "boleto/BankTables.h"

#include "boleto/BankRuleRegistry.h"

void RegistraBancos(std::vector<const BankRule*>& classes)
{
    for (auto tabela : {BancosAgenciaCarteira(),
                        BancosFamilia237(),
                        BancosItau(),
                        BancosModulo11(),
                        BancosModulo10(),
                        BancoBanestes(),
                        BancoHsbc(),
                        BancosDigitosProprios()})
        for (const BankRule& rule : tabela)
            classes.push_back(&rule);
}

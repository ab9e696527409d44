/*
 * Declares the single entry point that fills a MethodRegistry with every module and method, plus
 * one registration function per area of the server. RegisterAllMethods declares the modules before
 * it calls the area functions. A method registered onto a module that was never declared makes
 * Register throw std::logic_error, so an area function called alone on a fresh registry cannot
 * stand by itself.
 */
#pragma once

#include "server/rpc/method_registry.h"

namespace qev::server {

// Every module and method of the server.
void RegisterAllMethods(MethodRegistry& registry);

// One function per area, each in its own file.
void RegisterMethods_Session(MethodRegistry& registry);   // session_methods.cpp
void RegisterMethods_ProcOrca(MethodRegistry& registry);  // proc_orca_methods.cpp
void RegisterMethods_ProcOrcaMoves(MethodRegistry& registry);  // proc_orca_moves.cpp
void RegisterMethods_ImpOrca(MethodRegistry& registry);        // imp_orca_methods.cpp
void RegisterMethods_CadNovoClie(MethodRegistry& registry);    // cad_novo_clie_methods.cpp
void RegisterMethods_OrcaFestaList(MethodRegistry& registry);     // orca_festa_quote_list.cpp
void RegisterMethods_OrcaFestaLoad(MethodRegistry& registry);     // orca_festa_load.cpp
void RegisterMethods_OrcaFestaNumbers(MethodRegistry& registry);  // orca_festa_numbers.cpp
void RegisterMethods_OrcaFestaSave(MethodRegistry& registry);     // orca_festa_save.cpp
void RegisterMethods_OrcaFestaFollowUps(MethodRegistry& registry);     // orca_festa_follow_ups.cpp
void RegisterMethods_OrcaFestaItemLog(MethodRegistry& registry);       // orca_festa_item_log.cpp
void RegisterMethods_OrcaFestaDelete(MethodRegistry& registry);        // orca_festa_delete.cpp
void RegisterMethods_OrcaFestaInstallments(MethodRegistry& registry);  // orca_festa_installments.cpp
void RegisterMethods_OrcaFestaHeader(MethodRegistry& registry);        // orca_festa_header.cpp
void RegisterMethods_ManuKit(MethodRegistry& registry);                // manu_kit_methods.cpp
void RegisterMethods_OrcaFestaConfirm(MethodRegistry& registry);       // orca_festa_confirm.cpp
void RegisterMethods_OrcaFestaClient(MethodRegistry& registry);         // orca_festa_client.cpp
void RegisterMethods_Lookup(MethodRegistry& registry);                 // lookup_methods.cpp
void RegisterMethods_Authorisation(MethodRegistry& registry);          // authorisation_methods.cpp
// The item functions live under items/ but take the same registry. Every function here is meant to
// run once at start-up, before the registry is read by many threads, since MethodRegistry holds no
// lock of its own.
void RegisterMethods_ItemSearch(MethodRegistry& registry);       // items/product_search.cpp
void RegisterMethods_ItemPricing(MethodRegistry& registry);      // items/item_pricing.cpp
void RegisterMethods_ItemQuantities(MethodRegistry& registry);   // items/item_quantities.cpp
void RegisterMethods_ItemSuppliers(MethodRegistry& registry);    // items/item_suppliers.cpp

}  // namespace qev::server

// The library-wide references to the shared objects, set at load and cleared by LibExit.
#pragma once

class Database;
class TDataModule_Library;

/// The data module; null before load and after LibExit.
TDataModule_Library* DataModule_Library();
/// Stores the reference; the caller keeps ownership (tests point it at a module on their own database).
void setDataModule_Library(TDataModule_Library* module);
/// The "Data_Base" database of the data module; raises KorvaError when there is no data module.
Database& DataBase();

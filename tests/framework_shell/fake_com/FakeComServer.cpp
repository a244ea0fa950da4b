// Stands in for a Windows COM server: all that matters is the exported registration entry.
extern "C" __attribute__((visibility("default"))) int DllRegisterServer()
{
    return 0;
}

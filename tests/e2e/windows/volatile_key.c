/* A Windows program for the end-to-end tests: keeps a volatile key of the current user's, which
 * Wine's server holds only in memory and never writes to a hive file, for as long as it runs.
 * Usage: volatile_key.exe <key below HKEY_CURRENT_USER> <value name> <text>; it prints "ready" once
 * the key is there, and runs until it is ended. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
/* after windows.h, which declares what it uses */
#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: volatile_key <key> <value name> <text>\n");
        return 2;
    }
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, argv[1], 0, NULL, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        NULL, &key, NULL) != ERROR_SUCCESS ||
        RegSetValueExW(key, argv[2], 0, REG_SZ, (const BYTE*)argv[3],
                       (DWORD)((wcslen(argv[3]) + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
        fprintf(stderr, "the volatile key could not be made\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    Sleep(INFINITE);
    return 0;
}

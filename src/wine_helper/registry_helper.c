/* The registry helper: a Windows program the program runs inside the prefix while Wine's server
 * holds the registry, to read the registry as the prefix's Windows programs see it at that moment
 * (the hive files lag behind and never hold volatile keys).
 *
 * It reads requests from standard input, one a line, and answers on standard output:
 *   "dump <top key>"  ->  "hive <top key> <length>\n" and that many bytes of the hive in Wine's
 *                         hive file format; <top key> is HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER or
 *                         HKEY_USERS\.Default.
 * Unasked it writes "changed <top key>\n" whenever something below a top key changed, so that the
 * program reads a hive again only when it changed.
 *
 * It never keeps Wine's server alive by itself: once no other Windows program of the prefix runs
 * it writes "alone\n" and ends, and so it does when its standard input closes. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
/* after windows.h, which declares what it uses */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tlhelp32.h>
#include <wchar.h>

#define TOP_KEYS 3
/* How often it looks for other programs: a process snapshot of hundreds of processes costs the
 * server a few milliseconds. */
#define ALONE_CHECK_MS 2000

static const char* const kTopNames[TOP_KEYS] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER",
                                                "HKEY_USERS\\.Default"};

/* Wine's own processes, which run for the prefix only while a Windows program does. */
static const wchar_t* const kWineSystemPrograms[] = {
    L"services.exe", L"explorer.exe", L"winedevice.exe", L"plugplay.exe",
    L"svchost.exe",  L"rpcss.exe",    L"conhost.exe",    NULL};

static CRITICAL_SECTION gOutputLock;
static HANDLE gOutput;

typedef struct {
    char* data;
    size_t size;
    size_t capacity;
} Buffer;

static void Append(Buffer* buffer, const char* data, size_t size) {
    if (buffer->size + size > buffer->capacity) {
        size_t capacity = buffer->capacity ? buffer->capacity : 65536;
        while (capacity < buffer->size + size) {
            capacity *= 2;
        }
        char* grown = realloc(buffer->data, capacity);
        if (!grown) {
            ExitProcess(3); /* the program sees the answer missing and reads the files */
        }
        buffer->data = grown;
        buffer->capacity = capacity;
    }
    memcpy(buffer->data + buffer->size, data, size);
    buffer->size += size;
}

static void AppendText(Buffer* buffer, const char* text) {
    Append(buffer, text, strlen(text));
}

/* Writes everything, or ends: a program that stopped reading wants no more answers. */
static void WriteOut(const char* data, size_t size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(gOutput, data, (DWORD)(size > 1 << 20 ? 1 << 20 : size), &written, NULL) ||
            written == 0) {
            ExitProcess(0);
        }
        data += written;
        size -= written;
    }
}

static void Say(const char* head, const Buffer* body) {
    EnterCriticalSection(&gOutputLock);
    WriteOut(head, strlen(head));
    if (body) {
        WriteOut(body->data, body->size);
    }
    LeaveCriticalSection(&gOutputLock);
}

/* Text as the hive files escape it: the specials and the backslash escaped, every character
 * outside printable ASCII as four hexadecimal digits, so that no following digit is taken in. */
static void AppendEscaped(Buffer* buffer, const wchar_t* text, size_t length,
                          const char* specials) {
    char piece[8];
    for (size_t i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (c < 0x20 || c > 0x7e) {
            snprintf(piece, sizeof piece, "\\x%04x", (unsigned)c);
            AppendText(buffer, piece);
        } else {
            if (c == '\\' || strchr(specials, (char)c)) {
                Append(buffer, "\\", 1);
            }
            piece[0] = (char)c;
            Append(buffer, piece, 1);
        }
    }
}

static void AppendHex(Buffer* buffer, DWORD type, const BYTE* data, DWORD size) {
    char piece[16];
    snprintf(piece, sizeof piece, "hex(%lx):", (unsigned long)type);
    AppendText(buffer, piece);
    for (DWORD i = 0; i < size; ++i) {
        snprintf(piece, sizeof piece, i + 1 < size ? "%02x," : "%02x", data[i]);
        AppendText(buffer, piece);
    }
}

/* Text data with exactly one terminating NUL at its end, as a string can be written. */
static BOOL IsPlainString(const BYTE* data, DWORD size) {
    if (size < 2 || size % 2 != 0) {
        return FALSE;
    }
    const wchar_t* text = (const wchar_t*)data;
    const size_t length = size / 2 - 1;
    return text[length] == 0 && wcslen(text) == length;
}

static void AppendValue(Buffer* buffer, const wchar_t* name, DWORD nameLength, DWORD type,
                        const BYTE* data, DWORD size) {
    if (nameLength == 0) {
        AppendText(buffer, "@=");
    } else {
        Append(buffer, "\"", 1);
        AppendEscaped(buffer, name, nameLength, "\"");
        AppendText(buffer, "\"=");
    }
    if ((type == REG_SZ || type == REG_EXPAND_SZ) && IsPlainString(data, size)) {
        AppendText(buffer, type == REG_SZ ? "\"" : "str(2):\"");
        AppendEscaped(buffer, (const wchar_t*)data, size / 2 - 1, "\"");
        Append(buffer, "\"", 1);
    } else if (type == REG_DWORD && size == 4) {
        char piece[24];
        snprintf(piece, sizeof piece, "dword:%08lx", (unsigned long)*(const DWORD*)data);
        AppendText(buffer, piece);
    } else {
        AppendHex(buffer, type, data, size);
    }
    Append(buffer, "\n", 1);
}

typedef struct {
    wchar_t* name;
    BYTE* data;
    DWORD nameCapacity;
    DWORD dataCapacity;
} Scratch;

static BOOL GrowScratch(Scratch* scratch, DWORD names, DWORD data) {
    if (names + 1 > scratch->nameCapacity) {
        free(scratch->name);
        scratch->nameCapacity = names + 1;
        scratch->name = malloc(scratch->nameCapacity * sizeof(wchar_t));
    }
    if (data > scratch->dataCapacity) {
        free(scratch->data);
        scratch->dataCapacity = data;
        scratch->data = malloc(scratch->dataCapacity);
    }
    return scratch->name && (scratch->data || scratch->dataCapacity == 0);
}

/* Writes the key's header and values, then its sub-keys. A link key is written as the hive files
 * hold it (#link and its target), and never followed. */
static void DumpKey(Buffer* buffer, HKEY key, const wchar_t* path, Scratch* scratch) {
    DWORD subKeys = 0, longestSubKey = 0, values = 0, longestName = 0, longestData = 0;
    if (RegQueryInfoKeyW(key, NULL, NULL, NULL, &subKeys, &longestSubKey, NULL, &values,
                         &longestName, &longestData, NULL, NULL) != ERROR_SUCCESS) {
        return;
    }
    if (*path) {
        Append(buffer, "\n[", 2);
        AppendEscaped(buffer, path, wcslen(path), "[]");
        AppendText(buffer, "] 0\n");
    }
    BOOL isLink = FALSE;
    DWORD nameLongest = longestName > longestSubKey ? longestName : longestSubKey;
    for (DWORD i = 0; i < values; ++i) {
        if (!GrowScratch(scratch, nameLongest, longestData)) {
            return;
        }
        DWORD nameLength = scratch->nameCapacity, size = scratch->dataCapacity, type = 0;
        LONG result =
            RegEnumValueW(key, i, scratch->name, &nameLength, NULL, &type, scratch->data, &size);
        if (result == ERROR_MORE_DATA) { /* changed meanwhile: ask again with room for it */
            RegQueryInfoKeyW(key, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &longestName,
                             &longestData, NULL, NULL);
            nameLongest = nameLongest > longestName ? nameLongest : longestName;
            --i;
            continue;
        }
        if (result != ERROR_SUCCESS) {
            break;
        }
        if (type == REG_LINK && wcscmp(scratch->name, L"SymbolicLinkValue") == 0) {
            AppendText(buffer, "#link\n");
            isLink = TRUE;
        }
        AppendValue(buffer, scratch->name, nameLength, type, scratch->data, size);
    }
    if (isLink) {
        return;
    }
    const size_t pathLength = wcslen(path);
    for (DWORD i = 0; i < subKeys; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, i, name, &nameLength, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) {
            break;
        }
        HKEY subKey;
        if (RegOpenKeyExW(key, name, REG_OPTION_OPEN_LINK, KEY_READ, &subKey) != ERROR_SUCCESS) {
            continue;
        }
        wchar_t* subPath = malloc((pathLength + nameLength + 2) * sizeof(wchar_t));
        if (subPath) {
            wcscpy(subPath, path);
            if (pathLength) {
                wcscat(subPath, L"\\");
            }
            wcscat(subPath, name);
            DumpKey(buffer, subKey, subPath, scratch);
            free(subPath);
        }
        RegCloseKey(subKey);
    }
}

static LONG OpenTop(int top, REGSAM access, HKEY* key) {
    switch (top) {
        case 0:
            return RegOpenKeyExW(HKEY_LOCAL_MACHINE, NULL, 0, access, key);
        case 1:
            return RegOpenKeyExW(HKEY_CURRENT_USER, NULL, 0, access, key);
        default:
            return RegOpenKeyExW(HKEY_USERS, L".Default", 0, access, key);
    }
}

static void AnswerDump(int top) {
    Buffer body = {0};
    AppendText(&body, "WINE REGISTRY Version 2\n");
    HKEY key;
    if (OpenTop(top, KEY_READ, &key) == ERROR_SUCCESS) {
        Scratch scratch = {0};
        DumpKey(&body, key, L"", &scratch);
        free(scratch.name);
        free(scratch.data);
        RegCloseKey(key);
    }
    char head[96];
    snprintf(head, sizeof head, "hive %s %lu\n", kTopNames[top], (unsigned long)body.size);
    Say(head, &body);
    free(body.data);
}

static BOOL IsWineSystemProgram(const wchar_t* name) {
    for (int i = 0; kWineSystemPrograms[i]; ++i) {
        if (_wcsicmp(name, kWineSystemPrograms[i]) == 0) {
            return TRUE;
        }
    }
    return FALSE;
}

/* Whether a Windows program of the prefix runs besides this one and Wine's own. */
static BOOL OthersRun(void) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return TRUE; /* cannot tell: keep answering; the closed pipe still ends it */
    }
    const DWORD self = GetCurrentProcessId();
    BOOL others = FALSE;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !others;
         more = Process32NextW(snapshot, &entry)) {
        others = entry.th32ProcessID != self && entry.th32ProcessID != 0 &&
                 !IsWineSystemProgram(entry.szExeFile);
    }
    CloseHandle(snapshot);
    return others;
}

typedef struct {
    HKEY keys[TOP_KEYS];
    HANDLE events[TOP_KEYS];
} Watches;

static BOOL Arm(Watches* watches, int top) {
    return RegNotifyChangeKeyValue(watches->keys[top], TRUE,
                                   REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET,
                                   watches->events[top], TRUE) == ERROR_SUCCESS;
}

/* Tells of changes and of being alone; the watch is armed again before a change is told, so that
 * a dump asked for after the telling sees everything up to it. Changes coming faster than the
 * check never put it off. */
static DWORD WINAPI Watch(void* parameter) {
    Watches* watches = parameter;
    ULONGLONG nextCheck = GetTickCount64() + ALONE_CHECK_MS;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= nextCheck) {
            if (!OthersRun()) {
                Say("alone\n", NULL);
                ExitProcess(0);
            }
            nextCheck = now + ALONE_CHECK_MS;
        }
        const ULONGLONG waited = GetTickCount64();
        const DWORD wait = waited >= nextCheck ? 0 : (DWORD)(nextCheck - waited);
        const DWORD woken = WaitForMultipleObjects(TOP_KEYS, watches->events, FALSE, wait);
        if (woken < WAIT_OBJECT_0 + TOP_KEYS) {
            const int top = (int)(woken - WAIT_OBJECT_0);
            Arm(watches, top);
            char line[64];
            snprintf(line, sizeof line, "changed %s\n", kTopNames[top]);
            Say(line, NULL);
        }
    }
}

static int TopOfName(const char* name) {
    for (int top = 0; top < TOP_KEYS; ++top) {
        if (strcmp(name, kTopNames[top]) == 0) {
            return top;
        }
    }
    return -1;
}

int main(void) {
    InitializeCriticalSection(&gOutputLock);
    gOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!OthersRun()) {
        Say("alone\n", NULL);
        return 0;
    }
    static Watches watches;
    for (int top = 0; top < TOP_KEYS; ++top) {
        watches.events[top] = CreateEventW(NULL, FALSE, FALSE, NULL);
        if (OpenTop(top, KEY_NOTIFY | KEY_READ, &watches.keys[top]) != ERROR_SUCCESS ||
            !Arm(&watches, top)) {
            return 2;
        }
    }
    if (!CreateThread(NULL, 0, Watch, &watches, 0, NULL)) {
        return 2;
    }
    Say("ready\n", NULL);
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char line[256];
    size_t length = 0;
    for (;;) {
        char c;
        DWORD got = 0;
        if (!ReadFile(input, &c, 1, &got, NULL) || got == 0) {
            ExitProcess(0); /* the program closed the pipe */
        }
        if (c != '\n') {
            if (length + 1 < sizeof line) {
                line[length++] = c;
            }
            continue;
        }
        line[length] = 0;
        length = 0;
        if (strncmp(line, "dump ", 5) == 0 && TopOfName(line + 5) >= 0) {
            AnswerDump(TopOfName(line + 5));
        } else {
            Say("unknown\n", NULL);
        }
    }
}

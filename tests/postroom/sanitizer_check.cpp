#include <cstdlib>

// Leaks on purpose: the test passes only if LeakSanitizer reports it, which
// shows that leak checking really runs for the bus tests.
void* volatile g_lost = nullptr;

int main()
{
    g_lost = std::malloc(64);
    g_lost = nullptr;
    return 0;
}

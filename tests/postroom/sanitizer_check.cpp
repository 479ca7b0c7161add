#include <cstdlib>

// Leaks on purpose: the test passes only if LeakSanitizer reports it, which
// shows that leak checking really runs for the bus tests.
int main()
{
    static void *volatile leaked = nullptr;
    leaked = std::malloc(64);
    leaked = nullptr;
    return 0;
}

// Process entry. The Linux shell takes over here once the program starts.
#include <cstdio>

int main(int, char **)
{
    std::puts("Nelvora");
    return 0;
}

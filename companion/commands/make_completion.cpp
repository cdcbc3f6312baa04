// Writes the bash completion script of the tool to standard output, at build
// time, from the same tables the tool parses its words with.

#include "completion.h"
#include "report.h"

int main()
{
    outputInit();
    sayCompletionScript();
    return 0;
}

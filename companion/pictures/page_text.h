#ifndef COMPANION_PAGE_TEXT_H
#define COMPANION_PAGE_TEXT_H

// The fixed parts of the search page (search_page.h): its style sheet, its
// body, and the script that plays the search recorded in `SEARCH`.

extern const char pageStyle[];
extern const char pageBody[];
extern const char pageScript[];

#endif

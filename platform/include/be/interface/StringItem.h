/* BStringItem is declared with BListItem. */
#ifndef _STRING_ITEM_H
#define _STRING_ITEM_H

#include <ListItem.h>

#endif /* _STRING_ITEM_H */

/*
 * Both page files need the same pair of fields in their own table: a title and a text.
 */
#include "files/PagesFiles.h"

namespace files {

platform::db::TableRequirement helpTopics::requirement()
{
    return {table, {titleField, textField}};
}

platform::db::TableRequirement notes::requirement()
{
    return {table, {titleField, textField}};
}

} // namespace files

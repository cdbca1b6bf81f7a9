#ifndef WORDTABLE_H
#define WORDTABLE_H

#include <QLatin1String>
#include <QString>

#include <functional>
#include <initializer_list>

// A row of a word table: a window's word and what it runs.
struct stWordRow
{
    QLatin1String word;
    std::function<void()> run;
};

// Runs the row whose word is strWord; false when no row has it.
inline bool runWord(std::initializer_list<stWordRow> rows, const QString& strWord)
{
    for (const stWordRow& row : rows) {
        if (strWord == row.word) {
            row.run();
            return true;
        }
    }
    return false;
}

#endif // WORDTABLE_H

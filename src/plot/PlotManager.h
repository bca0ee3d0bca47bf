#pragma once
// The story manager. So far only the memory of played chapters that the title reads; starting
// and running chapters come with the story scripting.
namespace zel {

class PlotManager {
public:
    // A chapter counts as played when its record in "G_Plot" has a value above 0.
    static bool isPloted(int chapterId);
};

}  // namespace zel

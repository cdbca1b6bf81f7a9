#ifndef ABSPICTURESOURCE_H
#define ABSPICTURESOURCE_H

#include <QImage>
#include <QSize>

// Where a recording's pictures come from: the screen the viewer is shown on. The recorder is handed one where it
// is made. GUI thread only.
class AbsPictureSource
{
public:
    virtual ~AbsPictureSource() = default;
    // The screen as a recording shows it, scaled to size; null when no picture can be had now.
    virtual QImage picture(const QSize& size) = 0;
    // True while no picture can come until the screen is readied again (refused, or its stream ended): a null
    // picture is then no passing fault.
    virtual bool refused() = 0;
};

#endif // ABSPICTURESOURCE_H

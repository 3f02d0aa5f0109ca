import { describe, expect, it } from 'vitest';
import { rootLayoutStyle, timelineSlotStyle, type RootLayoutInput, type TimelineSlotInput } from './rootLayout';

const base: RootLayoutInput = {
  focusMode: false,
  panelWidth: 248,
  nativeMenu: false,
  partEntered: false,
};

const slotBase: TimelineSlotInput = { timelineHeight: null, timelineCollapsed: false, timelinePreview: false };

describe('rootLayoutStyle', () => {
  it.each<[string, Partial<RootLayoutInput>, Record<string, string>]>([
    ['the plain window', {}, { gridTemplateColumns: '52px 1fr 248px', '--menubar-h': '32px' }],
    ['focus mode folds the rail and the panels', { focusMode: true }, { gridTemplateColumns: '0px 1fr 0px', '--menubar-h': '32px' }],
    ['the native menu takes the menu bar’s height away', { nativeMenu: true, panelWidth: 300 }, { gridTemplateColumns: '52px 1fr 300px', '--menubar-h': '0px' }],
    ['inside a part the breadcrumb shows', { partEntered: true }, { gridTemplateColumns: '52px 1fr 248px', '--menubar-h': '32px', '--crumbs-h': '30px' }],
  ])('%s', (_name, input, expected) => {
    expect(rootLayoutStyle({ ...base, ...input })).toEqual(expected);
  });
});

describe('timelineSlotStyle', () => {
  it.each<[string, Partial<TimelineSlotInput>, Record<string, string>]>([
    ['an automatic timeline', {}, {}],
    ['a set timeline height', { timelineHeight: 180, timelinePreview: true }, { '--timeline-h': '180px', '--timeline-scroll-max': 'none' }],
    ['a set height of a collapsed timeline is not applied', { timelineHeight: 180, timelineCollapsed: true }, {}],
    ['an automatic timeline with previews stops scrolling at 224 px', { timelinePreview: true }, { '--timeline-scroll-max': '224px' }],
  ])('%s', (_name, input, expected) => {
    expect(timelineSlotStyle({ ...slotBase, ...input })).toEqual(expected);
  });
});

/** The stage's own colours, the same in every theme: they must read against any picture. */
export const stageColors = {
  /** Outlines, the selection lasso draft, drop shadows. */
  ink: '#14141A',
  /** Halos, selection ants, the usage blink. */
  white: '#FFFFFF',
  /** Symmetry axes, the selected slice, drag drafts, the gradient line. */
  accent: '#5E78B4',
  /** The usage blink and a refused action. */
  alert: '#D6584E',
  floatingAnts: '#E8C24A',
  tileSeam: '#14141a4d',
  selectionTint: 'rgba(63, 88, 150, 0.20)',
  whiffTint: 'rgba(214, 88, 78, 0.22)',
  selectionDraftFill: 'rgba(63, 88, 150, 0.15)',
  lineHalo: 'rgba(255,255,255,0.85)',
  sliceHalo: 'rgba(255,255,255,0.8)',
} as const;

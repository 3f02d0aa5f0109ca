import { resolveAutoColor, type SettingsValues } from '../editor/settingsSchema';
import type { IsoSnapRule } from './constrainedSegment';
import type { IsoGuideSpec } from './guideLines';

/** The settings the stage paints with, "auto" colours resolved. */
export interface StageSettings {
  gridColor: string;
  gridMinZoom: number;
  baseGridColor: string;
  baseGridMinZoom: number;
  isoGuideColor: string;
  isoGuideMinZoom: number;
  isoGuide: IsoGuideSpec;
  isoSnap: IsoSnapRule;
  onionBeforeColor: string;
  onionAfterColor: string;
  onionPosition: 'behind' | 'front';
  tileRings: number;
  /** 0.1..1. */
  tileDim: number;
  tileSeams: boolean;
  cursorSnap: boolean;
}

export function stageSettings(settings: SettingsValues): StageSettings {
  return {
    gridColor: resolveAutoColor('grid.color', settings['grid.color']),
    gridMinZoom: settings['grid.minZoom'],
    baseGridColor: resolveAutoColor('grid.base.color', settings['grid.base.color']),
    baseGridMinZoom: settings['grid.base.minZoom'],
    isoGuideColor: resolveAutoColor('iso.guide.color', settings['iso.guide.color']),
    isoGuideMinZoom: settings['iso.guide.minZoom'],
    isoGuide: {
      tileW: settings['iso.guide.tileW'],
      ratioW: settings['iso.guide.ratioW'],
      ratioH: settings['iso.guide.ratioH'],
    },
    isoSnap: {
      mode: settings['iso.snap.mode'],
      pattern: settings['iso.snap.pattern'],
      degrees: settings['iso.snap.degrees'],
    },
    onionBeforeColor: settings['onion.prevColor'],
    onionAfterColor: settings['onion.nextColor'],
    onionPosition: settings['onion.position'],
    tileRings: settings['tile.rings'],
    tileDim: settings['tile.dim'] / 100,
    tileSeams: settings['tile.seam'],
    cursorSnap: settings['cursor.snap'],
  };
}

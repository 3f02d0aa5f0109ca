import { describe, expect, it } from 'vitest';
import { defaultInkSettings, repairInkSettings, storedInkSettings } from './inkPreferences';

describe('stored inks', () => {
  it('allows shade and blend for the pen only, dither for every group', () => {
    expect(repairInkSettings({ pen: 'blend', fill: 'shade', shape: 'dither' }).inks).toEqual({
      pen: 'blend',
      fill: 'solid',
      shape: 'dither',
    });
    expect(repairInkSettings({ pen: 'shade', fill: 'blend', shape: 'glow' }).inks).toEqual({
      pen: 'shade',
      fill: 'solid',
      shape: 'solid',
    });
  });

  it('repairs the shared options field by field', () => {
    expect(repairInkSettings({ pattern: 'd34', ditherBg: 'bg', shadeDir: 'lighter' })).toMatchObject({
      pattern: 'd34',
      ditherBg: 'bg',
      shadeDir: 'lighter',
    });
    expect(repairInkSettings({ pattern: 'd99', ditherBg: 'x', shadeDir: 'up' })).toEqual(defaultInkSettings());
    expect(repairInkSettings(null)).toEqual(defaultInkSettings());
  });

  it('comes back as it was stored', () => {
    const settings = repairInkSettings({ pen: 'shade', fill: 'dither', shape: 'solid', pattern: 'd18', ditherBg: 'bg', shadeDir: 'lighter' });
    expect(JSON.parse(storedInkSettings(settings))).toEqual({
      pen: 'shade',
      fill: 'dither',
      shape: 'solid',
      pattern: 'd18',
      ditherBg: 'bg',
      shadeDir: 'lighter',
    });
    expect(repairInkSettings(JSON.parse(storedInkSettings(settings)))).toEqual(settings);
  });
});

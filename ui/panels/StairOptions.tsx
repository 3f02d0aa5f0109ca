import { useSetting } from '../editor/settingsContext';
import { useUiText } from '../editor/uiLanguage';
import { CellGlyph } from './CellGlyph';
import { OptionGroupBox, ToggleOption } from './optionControls';
import { stairGlyphCells, stairGlyphColumns, stairGlyphRows, stairPatterns } from './stairPatterns';

/**
 * The staircases a line snaps to: Auto, or one fixed pattern. A click picks and turns snapping on;
 * it never turns snapping off.
 */
export function StairGroup({ snapping, onSnappingChange }: { snapping: boolean; onSnappingChange: (on: boolean) => void }) {
  const text = useUiText();
  const [mode, setMode] = useSetting('iso.snap.mode');
  const [pattern, setPattern] = useSetting('iso.snap.pattern');
  const pick = (nextMode: 'auto' | 'fixed', nextPattern?: string) => {
    setMode(nextMode);
    if (nextPattern !== undefined) setPattern(nextPattern);
    if (!snapping) onSnappingChange(true);
  };
  return (
    <OptionGroupBox option="stairs" label={text['tool.iso.label']}>
      <ToggleOption pressed={snapping && mode === 'auto'} title={text['tool.iso.autoTitle']} onChange={() => pick('auto')}>
        {text['tool.iso.auto']}
      </ToggleOption>
      {stairPatterns.map((stair) => (
        <ToggleOption
          key={stair.value}
          pressed={snapping && mode === 'fixed' && pattern === stair.value}
          title={text[stair.titleKey]}
          aria-label={text[stair.titleKey]}
          onChange={() => pick('fixed', stair.value)}
        >
          <CellGlyph cells={stairGlyphCells(stair.runs)} columns={stairGlyphColumns} rows={stairGlyphRows} size={18} />
        </ToggleOption>
      ))}
    </OptionGroupBox>
  );
}

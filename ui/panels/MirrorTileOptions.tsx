import { mirrorKinds } from '../core/raster/symmetry';
import { wrapsX, wrapsY } from '../core/raster/tileMode';
import { useSetting } from '../editor/settingsContext';
import { useUiText } from '../editor/uiLanguage';
import { ChoiceGroup, OptionGroupBox, ToggleOption } from './optionControls';
import type { ToolOptionsSource } from './toolOptionsSource';

const mirrorGlyphs = new Map([
  ['x', '│'],
  ['y', '─'],
  ['d', '╲'],
  ['a', '╱'],
] as const);

/** One toggle per mirror; the document's symmetry says which are on. */
export function SymmetryGroup({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  const mirrors = editor.symmetry?.mirrors ?? [];
  return (
    <OptionGroupBox option="symmetry" label={text['symmetry.label']}>
      {mirrorKinds.map((kind) => (
        <ToggleOption
          key={kind}
          pressed={mirrors.includes(kind)}
          title={text[`symmetry.mirror.${kind}`]}
          aria-label={text[`symmetry.mirror.${kind}`]}
          onChange={() => editor.toggleMirror(kind)}
        >
          {mirrorGlyphs.get(kind)}
        </ToggleOption>
      ))}
    </OptionGroupBox>
  );
}

/** Wrapping across the left and right, and the top and bottom edges. */
export function TileGroup({ editor }: { editor: ToolOptionsSource }) {
  const text = useUiText();
  return (
    <OptionGroupBox option="tile" label={text['tile.label']}>
      <ToggleOption pressed={wrapsX(editor.tile)} title={text['tile.axis.x']} aria-label={text['tile.axis.x']} onChange={() => editor.toggleTileAxis('x')}>
        ↔
      </ToggleOption>
      <ToggleOption pressed={wrapsY(editor.tile)} title={text['tile.axis.y']} aria-label={text['tile.axis.y']} onChange={() => editor.toggleTileAxis('y')}>
        ↕
      </ToggleOption>
    </OptionGroupBox>
  );
}

/** Which layers the tile copies repeat; the bar shows it only while some wrap is on. */
export function TileScopeGroup() {
  const text = useUiText();
  const [scope, setScope] = useSetting('tile.scope');
  return (
    <OptionGroupBox option="tileScope">
      <ChoiceGroup
        ariaLabel={text['tile.scopeAria']}
        chosen={scope}
        onChoose={setScope}
        choices={[
          { value: 'all' as const, label: text['tile.scopeAll'], title: text['tile.scopeAllTitle'] },
          { value: 'group' as const, label: text['tile.scopeGroup'], title: text['tile.scopeGroupTitle'] },
          { value: 'layer' as const, label: text['tile.scopeLayer'], title: text['tile.scopeLayerTitle'] },
        ]}
      />
    </OptionGroupBox>
  );
}

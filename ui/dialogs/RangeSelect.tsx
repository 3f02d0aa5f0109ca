import type { FrameTag } from '../core/document/frameTag';
import { useUiText } from '../editor/uiLanguage';
import form from './dialogForm.module.css';
import type { FrameRangeChoice } from './frameRangeChoice';

export interface RangeSelectProps {
  tags: readonly FrameTag[];
  chosen: FrameRangeChoice;
  onChoose: (choice: FrameRangeChoice) => void;
}

/** Which frames an export takes: all of them or one tag's; absent for a document without tags. */
export function RangeSelect({ tags, chosen, onChoose }: RangeSelectProps) {
  const text = useUiText();
  if (tags.length === 0) return null;
  const label = text['dialog.spriteSheet.range'];
  return (
    <label className={form.section}>
      <span className={form.label}>{label}</span>
      <select aria-label={label} value={chosen ?? ''} onChange={(event) => onChoose(event.target.value === '' ? null : event.target.value)}>
        <option value="">{text['dialog.spriteSheet.allFrames']}</option>
        {tags.map((tag) => (
          <option key={tag.id} value={tag.id}>
            {tag.name}
          </option>
        ))}
      </select>
    </label>
  );
}

import { useMemo, useState } from 'react';
import { Button } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';
import type { Document } from '../core/document/document';
import type { ExportRecipe } from '../core/document/exportRecipe';
import { useUiText } from '../editor/uiLanguage';
import { recipeTemplate } from '../io/exportTemplate';
import { hasPlacedParts } from '../io/partExportModes';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { ChoiceRow, scaleChoices } from './ChoiceRow';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';
import { RangeSelect } from './RangeSelect';
import { TextFieldRow } from './TextFieldRow';
import {
  defaultRecipeForm,
  recipeFormOf,
  recipePlaceholderName,
  recipePreview,
  type RecipeForm,
  type RecipePreview,
} from './exportRecipeForm';

export interface ExportRecipeDialogProps {
  doc: Document;
  baseName: string;
  /** The document's file, or null when it was never saved (a folder is asked for then). */
  filePath: string | null;
  onRun: (recipe: ExportRecipe, save: boolean) => void;
  onDelete: (name: string) => void;
  onClose: () => void;
}

/** The result line and notes of a preview: what it writes, or why it cannot. */
function previewLines(
  preview: RecipePreview,
  split: RecipeForm['split'],
  tagCount: number,
  text: UiTextTable,
): { result: string; notes: string[] } {
  if (!preview.ok) return { result: preview.error, notes: [] };
  const { entries, collision, units } = preview.plan;
  const notes: string[] = [];
  if (collision !== null) notes.push(text['dialog.exportRecipe.collision'](collision));
  if (split === 'tags' && tagCount === 0) notes.push(text['dialog.exportRecipe.noTags']);
  if (split === 'layers' && units === 0) notes.push(text['dialog.exportRecipe.noLayers']);
  const result =
    entries.length === 0
      ? text['dialog.spriteSheet.empty']
      : text['dialog.exportRecipe.result'](entries.length, entries[0].path, entries[entries.length - 1].path);
  return { result, notes };
}

/**
 * Describes an export as a recipe (format, frames, split, scale, file names, folder), shows the
 * files it would write, runs it and can keep it in the document for later runs and batch mode.
 */
export function ExportRecipeDialog({ doc, baseName, filePath, onRun, onDelete, onClose }: ExportRecipeDialogProps) {
  const text = useUiText();
  const saved = doc.exports ?? [];
  const [chosen, setChosen] = useState<string | null>(saved[0]?.name ?? null);
  const [fields, setFields] = useState<RecipeForm>(saved[0] ? recipeFormOf(saved[0]) : defaultRecipeForm);
  const [save, setSave] = useState(true);
  const change = (patch: Partial<RecipeForm>) => setFields((before) => ({ ...before, ...patch }));
  const preview = useMemo(() => recipePreview(doc, fields, baseName), [doc, fields, baseName]);
  const { result, notes } = previewLines(preview, fields.split, doc.tags.length, text);
  const runnable = preview.ok && preview.plan.entries.length > 0 && preview.plan.collision === null;
  const psd = fields.kind === 'psd';
  const choose = (name: string | null) => {
    const recipe = saved.find((candidate) => candidate.name === name);
    setChosen(recipe ? recipe.name : null);
    setFields(recipe ? recipeFormOf(recipe) : defaultRecipeForm);
  };

  return (
    <Dialog
      title={text['dialog.exportRecipe.title']}
      width={460}
      onDismiss={onClose}
      footer={
        <DialogActions
          confirmLabel={text['dialog.psdParts.export']}
          onConfirm={() => preview.ok && onRun(preview.recipe, save)}
          onCancel={onClose}
          disabled={!runnable}
          before={
            chosen !== null && (
              <Button
                variant="danger-outline"
                size="sm"
                onClick={() => {
                  onDelete(chosen);
                  choose(null);
                }}
              >
                {text['dialog.exportRecipe.delete']}
              </Button>
            )
          }
        />
      }
    >
      {saved.length > 0 && (
        <label className={form.section}>
          <span className={form.label}>{text['dialog.exportRecipe.recipe']}</span>
          <select
            aria-label={text['dialog.exportRecipe.recipe']}
            value={chosen ?? ''}
            onChange={(event) => choose(event.target.value === '' ? null : event.target.value)}
          >
            <option value="">{text['dialog.exportRecipe.new']}</option>
            {saved.map((recipe) => (
              <option key={recipe.name} value={recipe.name}>
                {recipe.name}
              </option>
            ))}
          </select>
        </label>
      )}
      <TextFieldRow
        label={text['dialog.exportRecipe.name']}
        value={fields.name}
        placeholder={recipePlaceholderName(fields)}
        onChange={(name) => change({ name })}
      />
      <ChoiceRow
        label={text['dialog.exportRecipe.kind']}
        chosen={fields.kind}
        onChoose={(kind) => change({ kind })}
        choices={[
          { value: 'png', label: 'PNG' },
          { value: 'gif', label: 'GIF' },
          { value: 'sequence', label: text['dialog.exportRecipe.kindSequence'] },
          { value: 'spritesheet', label: text['dialog.exportRecipe.kindSheet'] },
          { value: 'psd', label: 'PSD' },
        ]}
      />
      {psd ? (
        <ChoiceRow
          label={text['dialog.psdParts.frames']}
          chosen={fields.psdFrames}
          onChoose={(psdFrames) => change({ psdFrames })}
          note={hasPlacedParts(doc) ? text['dialog.exportRecipe.psdParts'] : undefined}
          choices={[
            { value: 'animation', label: text['dialog.psdExport.animation'] },
            { value: 'current', label: text['dialog.psdExport.current'](1) },
            { value: 'groups', label: text['dialog.psdExport.allFrames'] },
          ]}
        />
      ) : (
        <>
          {fields.split !== 'tags' && (
            <RangeSelect
              tags={doc.tags}
              chosen={doc.tags.find((tag) => tag.name === fields.tag)?.id ?? null}
              onChoose={(tagId) => change({ tag: doc.tags.find((tag) => tag.id === tagId)?.name ?? '' })}
            />
          )}
          <ChoiceRow
            label={text['dialog.exportRecipe.split']}
            chosen={fields.split}
            onChoose={(split) => change({ split })}
            choices={[
              { value: 'none', label: text['dialog.exportRecipe.splitNone'] },
              { value: 'tags', label: text['dialog.exportRecipe.splitTags'] },
              { value: 'layers', label: text['dialog.exportRecipe.splitLayers'] },
            ]}
          />
          <ChoiceRow label={text['dialog.spriteSheet.scale']} chosen={fields.scale} onChoose={(scale) => change({ scale })} choices={scaleChoices} />
        </>
      )}
      <TextFieldRow
        label={text['dialog.exportRecipe.template']}
        value={fields.template}
        placeholder={recipeTemplate({ kind: fields.kind, split: fields.split === 'none' ? undefined : fields.split })}
        note={text['dialog.exportRecipe.templateHint']}
        onChange={(template) => change({ template })}
      />
      <TextFieldRow
        label={text['dialog.exportRecipe.dir']}
        value={fields.dir}
        placeholder={text['dialog.exportRecipe.dirPlaceholder']}
        onChange={(dir) => change({ dir })}
      />
      {fields.kind === 'spritesheet' && (
        <label className={form.choice}>
          <input type="checkbox" checked={fields.writeJson} onChange={(event) => change({ writeJson: event.target.checked })} />
          {text['dialog.exportRecipe.json']}
        </label>
      )}
      <label className={form.choice}>
        <input type="checkbox" checked={save} onChange={(event) => setSave(event.target.checked)} />
        {text['dialog.exportRecipe.save']}
      </label>
      <p className={form.result} data-result-line="">
        {result}
      </p>
      {notes.map((note) => (
        <p key={note} className={form.warning}>
          {note}
        </p>
      ))}
      <p className={form.note}>{filePath === null ? text['dialog.exportRecipe.destPick'] : text['dialog.exportRecipe.destBeside']}</p>
    </Dialog>
  );
}

import { classNames } from '../chrome/classNames';
import { useUiText } from '../editor/uiLanguage';
import { SegmentButton, SegmentedControl } from '../panels/SegmentedControl';
import type { AgentAvailability, AgentEngine } from './agentStatus';
import { engineNames } from './agentInstall';
import type { CodexModelInfo } from './codexModelInfo';
import styles from './AgentPanel.module.css';

const engineOrder: readonly AgentEngine[] = ['claude', 'codex'];

export function EnginePicker({
  engine,
  engines,
  onSelect,
}: {
  engine: AgentEngine;
  engines: Readonly<Record<AgentEngine, AgentAvailability>>;
  onSelect: (engine: AgentEngine) => void;
}) {
  const text = useUiText();
  return (
    <SegmentedControl aria-label={text['agent.enginePick']} data-agent-engines="">
      {engineOrder.map((entry) => (
        <SegmentButton
          key={entry}
          active={entry === engine}
          data-engine={entry}
          className={classNames(engines[entry] === 'nocli' && styles.dimmed)}
          onClick={() => onSelect(entry)}
        >
          {engineNames[entry]}
        </SegmentButton>
      ))}
    </SegmentedControl>
  );
}

const claudeModels = [
  ['fable', 'agent.modelFable'],
  ['opus', 'agent.modelOpus'],
  ['sonnet', 'agent.modelSonnet'],
  ['haiku', 'agent.modelHaiku'],
] as const;

export interface ModelRowProps {
  engine: AgentEngine;
  model: string;
  onSelectModel: (model: string) => void;
  effort: string;
  onSelectEffort: (effort: string) => void;
  codexModels: readonly CodexModelInfo[] | null;
}

/** The model for the next start (and, for Codex, its reasoning effort). */
export function ModelRow({ engine, model, onSelectModel, effort, onSelectEffort, codexModels }: ModelRowProps) {
  const text = useUiText();
  if (engine === 'claude') {
    return (
      <label className={styles.row}>
        {text['agent.model']}
        <select data-agent-model="" value={model} onChange={(event) => onSelectModel(event.target.value)}>
          <option value="">{text['agent.modelDefault'](engineNames.claude)}</option>
          {claudeModels.map(([value, key]) => (
            <option key={value} value={value}>
              {text[key]}
            </option>
          ))}
        </select>
      </label>
    );
  }
  if (codexModels === null || codexModels.length === 0) return null;
  const shown =
    codexModels.find((entry) => entry.id === model) ?? codexModels.find((entry) => entry.isDefault) ?? codexModels[0];
  return (
    <div className={styles.row}>
      <label className={styles.row}>
        {text['agent.model']}
        <select data-agent-codex-model="" value={model} onChange={(event) => onSelectModel(event.target.value)}>
          <option value="">{text['agent.modelDefault'](engineNames.codex)}</option>
          {codexModels.map((entry) => (
            <option key={entry.id} value={entry.id} title={entry.description || undefined}>
              {entry.description === '' ? entry.displayName : `${entry.displayName} · ${entry.description}`}
            </option>
          ))}
        </select>
      </label>
      {shown.efforts.length > 0 && (
        <label className={styles.row}>
          {text['agent.effort']}
          <select
            data-agent-codex-effort=""
            value={effort || shown.defaultReasoningEffort || shown.efforts[0]}
            onChange={(event) => onSelectEffort(event.target.value)}
          >
            {shown.efforts.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
        </label>
      )}
    </div>
  );
}
